/*
 * Takes the network-list resource through its life against the sandbox's service: create, update,
 * import, replacement and destroy, in each of the modes REPLACE, APPEND and REMOVE. Configurations
 * come from `ListConfig`; tests change `lists` directly to play the part of someone editing on the
 * platform, then compare plans, state and recorded requests. Later tests cover values refused
 * before a request is sent, and the refusal to move a list to another contract or group, with the
 * Terraform commands that get past it.
 */
#include "base/text.h"
#include "tests/providers/networklist/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class NetworkList : public NetworkListTest {
 protected:
  std::string Id() const { return State(kList)["id"]; }
};

TEST_F(NetworkList, IsCreatedChangedAndRemovedInReplaceMode) {
  Apply(ListConfig({.items = R"(["10.0.0.1", "2001:DB8::1"])", .more = ""}));
  const std::vector<Request> sent = sandbox.Requests("* /network-list/v2/network-lists");
  ASSERT_THAT(sent, SizeIs(2));
  EXPECT_EQ(sent[0].Method, "GET");  // The lists of that name and type, first.
  // The second request is the create. Neither key may appear in it when the configuration sets no
  // contract and no group, and the IPv6 address goes out in lower case.
  const json body = sent[1].Json();
  EXPECT_FALSE(body.contains("contractId") || body.contains("groupId"));
  EXPECT_THAT(body["list"], UnorderedElementsAre("10.0.0.1", "2001:db8::1"));
  EXPECT_THAT(State(kList), HasMembers(R"({"mode": "REPLACE", "sync_point": 0, "name": "edge", "type": "IP"})"));
  EXPECT_EQ(State(kList)["network_list_id"], Id());

  const std::string added = ListConfig({.items = R"(["10.0.0.1", "2001:DB8::1", "10.0.0.3"])"});
  terraform.Configure(added);
  // The plan is run by hand because its printed text is what is checked: a change of elements must
  // show the sync point as unknown.
  const Outcome planned = terraform.Run({"plan", "-out=plan", "-no-color"});
  EXPECT_THAT(planned.Stdout, testing::HasSubstr("sync_point      = 0 -> (known after apply)"));
  Apply(added);
  // The update carries the sync point known before the change, 0, and the state then takes the new
  // one, 1.
  EXPECT_EQ(sandbox.Requests("PUT /**").back().Json()["syncPoint"], 0);
  EXPECT_THAT(lists.Elements(Id()), UnorderedElementsAre("10.0.0.1", "2001:db8::1", "10.0.0.3"));
  EXPECT_EQ(State(kList)["sync_point"], 1);

  Destroy();
  EXPECT_THAT(lists.Lists, IsEmpty());
}

TEST_F(NetworkList, AppendKeepsWhatThePlatformAdded) {
  Apply(ListConfig({.mode = "APPEND", .items = R"(["10.0.0.1"])"}));
  // In APPEND mode the state tracks the configured items, so an element added on the platform
  // shows no difference.
  lists.Lists.at(Id())["list"].push_back("192.0.2.9");
  ExpectEmptyPlan(ListConfig({.mode = "APPEND", .items = R"(["10.0.0.1"])"}));

  Apply(ListConfig({.mode = "APPEND", .items = R"(["10.0.0.1", "10.0.0.2"])"}));
  // The update sends the union of both sides, so the foreign element survives while the state
  // still leaves it out.
  EXPECT_THAT(lists.Elements(Id()), ElementsAre("10.0.0.1", "192.0.2.9", "10.0.0.2"));
  EXPECT_THAT(State(kList)["list"], UnorderedElementsAre("10.0.0.1", "10.0.0.2"));
}

TEST_F(NetworkList, AnItemRemovedThatComesBackIsTakenOutAgain) {
  const std::string removed = ListConfig({.mode = "REMOVE", .items = R"(["10.0.0.1"])"});
  Apply(removed);
  // A new list has nothing to take away from, so REMOVE mode creates it empty.
  EXPECT_THAT(lists.Elements(Id()), IsEmpty());

  lists.Lists.at(Id())["list"] = {"10.0.0.1", "10.0.0.5"};
  EXPECT_EQ(Plan(removed), (Actions{{kList, "update"}}));
  Apply(removed);
  EXPECT_THAT(lists.Elements(Id()), ElementsAre("10.0.0.5"));
}

TEST_F(NetworkList, CreatingInAppendModeStartsFromTheListOfThatName) {
  lists.Add({{"name", "edge"}, {"list", {"192.0.2.1"}}});
  lists.Add({{"name", "edge"}, {"type", "GEO"}, {"list", {"US"}}});
  Apply(ListConfig({.mode = "APPEND", .items = R"(["10.0.0.1"])"}));
  // The IP list called `edge` lends its elements to the new one, and the GEO list of the same name
  // is passed over. The create still makes a list of its own, so the two that were added become
  // three.
  EXPECT_THAT(lists.Elements(Id()), ElementsAre("192.0.2.1", "10.0.0.1"));
  EXPECT_THAT(lists.Lists, SizeIs(3));
}

TEST_F(NetworkList, ImportsInUpperCaseAndReplaceMode) {
  // The address is stored in lower case and imported in upper case, which agrees with the
  // configuration below.
  const std::string id = lists.Add({{"name", "edge"}, {"description", "the edge"}, {"list", {"2001:db8::1"}}});
  const std::string upper = ListConfig({.items = R"(["2001:DB8::1"])"});
  Import(upper, kList, id);
  EXPECT_THAT(State(kList), HasMembers(R"({"mode": "REPLACE", "list": ["2001:DB8::1"]})"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(NetworkList, RefusesBeforeAnyRequest) {
  const struct {
    ListSettings settings;
    std::string error;
  } cases[] = {
      {{.type = "ip"}, "expected type to be one of"},
      {{.more = R"(contract_id = "C-1")"}, "If either a contract_id or group_id is provided, both must be provided"},
      {{.more = "group_id = 5"}, "If either a contract_id or group_id is provided, both must be provided"},
  };
  for (const auto& [settings, error] : cases) {
    EXPECT_THAT(ApplyFails(ListConfig(settings)), HasError(error)) << settings.more;
  }
  // Checked after the loop, so one stray request from any of the cases would fail it.
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";
}

// Warned of at plan, at the attribute, and refused at apply before any request; at a create and an update.
TEST_F(NetworkList, AnEmptyNameIsWarnedOfAndRefusedBeforeAnyRequest) {
  // The quotes are part of the pattern, so the description `"the edge"` is left alone and just the
  // name becomes empty.
  const std::string unnamed = ReplaceAll(ListConfig(), R"("edge")", R"("")");
  const auto each = [&] {
    EXPECT_THAT(PlanOutcome(unnamed).Diagnostics,
                HasWarningAt("The apply will refuse this value: name: cannot be blank", "name "));
    EXPECT_THAT(ApplyFails(unnamed), HasError("struct validation: Name: cannot be blank."));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each();
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  // As the create's call would be, though it is checked before the look-up.
  terraform.Env["TF_LOG"] = "ERROR";
  // At this log level the provider's error reaches the log, which names the call that the value
  // was meant for. The variable is erased afterwards so that later runs log as before.
  terraform.Configure(unnamed);
  EXPECT_THAT(terraform.Apply().Log,
              testing::HasSubstr("calling 'createNetworkList': struct validation: Name: cannot be blank."));
  terraform.Env.erase("TF_LOG");
  // With the list in state, the second round goes through the update. The log is cleared first, or
  // the write of this create would count against it.
  Apply(ListConfig());
  sandbox.ClearRequests();
  each();
}

// Terraform plans a destroy against the configuration too, so the refusal stops it; a tainted list is planned as a
// new one, and the destroy that skips the plan of the configuration gets past it.
TEST_F(NetworkList, AnotherContractOrGroupFailsThePlanWithTheWaysOutThatGetPastIt) {
  const auto placed = [](const std::string& contract, int group) {
    return ListConfig({.more = fmt::format("contract_id = \"{}\"\ngroup_id = {}", contract, group)});
  };
  // The whole detail is spelled out because the commands in it are what the reader follows; just
  // the opening, which names the attribute to set back, differs between the cases.
  const auto way_out = [](const std::string& keep) {
    return keep +
           " to keep this list. To replace the list with one made from this configuration, run `terraform taint <its "
           "address>` and then `terraform apply`. The replacement removes this list before it makes the new one, so a "
           "create that fails leaves neither; where the two may exist at once, `lifecycle { create_before_destroy = "
           "true }` in its block makes the new one first and keeps this one if that fails, still tainted, so that the next apply would replace it again: `terraform untaint <its address>` keeps it as it is. This refusal also stops `terraform destroy` and `terraform apply "
           "-replace`, which plan against the configuration as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the list and what depends on it, and `terraform destroy -refresh=false` the whole configuration.";
  };
  Apply(placed("C-1", 5));
  sandbox.ClearRequests();
  const struct {
    std::string config, refusal, keep;
  } cases[] = {
      {placed("C-2", 5), "contract_id value C-2 specified in configuration differs from resource ID's value C-1",
       R"(Set `contract_id` back to "C-1")"},
      {placed("C-1", 7), "group_id value 7 specified in configuration differs from resource ID's value 5",
       "Set `group_id` back to 5"},
  };
  for (const auto& [config, refusal, keep] : cases) {
    EXPECT_THAT(PlanFails(config), HasError("1 error occurred:\n\t* " + refusal + "\n\n", way_out(keep)));
  }
  // The configuration left from the last case still asks for group 7, so the destroy is stopped by
  // the same refusal.
  EXPECT_THAT(DestroyFails(), HasError(testing::HasSubstr("group_id value 7"), way_out("Set `group_id` back to 5")));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // A tainted list is replaced rather than updated, which lets both the contract and the group
  // change in one apply and leaves a single list.
  ASSERT_TRUE(terraform.Run({"taint", kList}).Succeeded());
  Apply(placed("C-2", 7));
  EXPECT_THAT(lists.Lists, SizeIs(1));
  EXPECT_THAT(State(kList), HasMembers(R"({"contract_id": "C-2", "group_id": 7})"));

  // The configuration again disagrees with the list, now under C-2, and the destroy without a
  // refresh still goes through.
  terraform.Configure(placed("C-1", 5));
  ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  EXPECT_THAT(lists.Lists, IsEmpty());
}

// The ways past the refusal that keep the list or destroy it alone, followed as its detail words them: a replacement
// with create_before_destroy whose create fails keeps the list, tainted, and the untaint keeps it as it is; the
// targeted destroy removes this list and leaves the configuration's other one.
TEST_F(NetworkList, TheWaysPastAContractRefusalKeepTheListOrDestroyItAlone) {
  // The braces are doubled for the `fmt::format` call here. `ListConfig` takes the result as an
  // argument, so it is not unescaped a second time.
  const auto placed = [](const std::string& contract) {
    return ListConfig({.more = fmt::format(R"(contract_id = "{}"
      group_id = 5
      lifecycle {{ create_before_destroy = true }})",
                                           contract)});
  };
  // A second resource is made from the same template by changing its label and its name. It sets
  // no contract, so the refusal concerns the first one alone.
  const std::string other = ReplaceAll(ReplaceAll(ListConfig(), R"("it")", R"("other")"), R"("edge")", R"("other")");
  Apply(placed("C-1") + other);
  ASSERT_THAT(lists.Lists, SizeIs(2));
  const std::string id = State(kList)["id"];
  EXPECT_THAT(PlanFails(placed("C-2") + other), HasError(testing::HasSubstr("contract_id value C-2"),
                                                         testing::HasSubstr("`terraform untaint <its address>`")));

  ASSERT_TRUE(terraform.Run({"taint", kList}).Succeeded());
  // The new list is created before the old one is removed, so a refused create leaves the old
  // list, its id in state and both lists on the platform.
  sandbox.Inject("POST /network-list/v2/network-lists", Fault::Status(403, "not in this contract"));
  EXPECT_THAT(ApplyFails(placed("C-2") + other), HasError(testing::HasSubstr("not in this contract"), testing::_));
  EXPECT_EQ(State(kList)["id"], id);
  EXPECT_THAT(lists.Lists, SizeIs(2));
  // The original configuration alone does not help while the taint is there: a replacement is
  // still planned. After the untaint the plan is empty.
  EXPECT_EQ(Plan(placed("C-1") + other), (Actions{{kList, "replace"}}));
  ASSERT_TRUE(terraform.Run({"untaint", kList}).Succeeded());
  ExpectEmptyPlan(placed("C-1") + other);

  terraform.Configure(placed("C-2") + other);
  EXPECT_FALSE(terraform.Destroy().Succeeded());
  // The target limits the destroy to this list, so the one that remains must be the other.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kList), "-refresh=false"}).Succeeded());
  EXPECT_EQ(State(kList), nullptr);
  EXPECT_THAT(lists.Lists, SizeIs(1));
  EXPECT_FALSE(lists.Lists.contains(id));
}

TEST_F(NetworkList, AFailedRemovalKeepsTheList) {
  Apply(ListConfig());
  sandbox.Inject("DELETE /**", Fault::Status(500, "not now"));
  EXPECT_THAT(DestroyFails(), HasError("not now"));
  EXPECT_NE(State(kList), nullptr);
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(NetworkList, NoSecretInTheTrace) { ExpectNoSecretInTrace(ListConfig(), {}); }

}  // namespace
}  // namespace orbisk::test
