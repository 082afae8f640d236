// A policy version kept active on a network: legacy ones on their properties, shared ones on the network alone.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivation[] = "orbisk_flexrules_policy_activation.it";
// A segment in braces stands for whatever value the request has there, so one pattern serves to
// inject a fault and to count requests across policies and versions. A test that cares about the
// actual numbers compares Path() or Target instead.
constexpr char kLegacyActivate[] = "POST /flexrules/api/v2/policies/{id}/versions/{version}/activations";
constexpr char kLegacyList[] = "GET /flexrules/api/v2/policies/{id}/activations";
constexpr char kSharedActivate[] = "POST /flexrules/v3/policies/{id}/activations";
constexpr char kSharedPoll[] = "GET /flexrules/v3/policies/{id}/activations/{activation}";

// The defaults describe a legacy activation. A test that turns to the shared policy 77 must also
// replace `more`, because `associated_properties` is refused for a shared policy.
struct Activation {
  int64_t policy = 42;
  std::string network = "staging";
  int version = 1;
  // Raw configuration text placed at the end of the block. The names stand here as shop, blog,
  // while requests and state are expected to hold blog, shop, so the default already exercises the
  // reordering.
  std::string more = R"(associated_properties = ["shop", "blog"])";
};

// Doubled braces come out of fmt::format as single ones. `more` goes in as an argument, so braces
// inside it, such as those of a timeouts block, are written once.
std::string ActivationConfig(const Activation& it) {
  return fmt::format(R"(
    resource "orbisk_flexrules_policy_activation" "it" {{
      policy_id = {}
      network   = "{}"
      version   = {}
      {}
    }})",
                     it.policy, it.network, it.version, it.more);
}

// Sets up two policies with the same group and code, each with versions 1 and 2 and no activation:
// 42 is legacy and 77 is shared. The policy number in a configuration therefore decides which of
// the two APIs a test goes through.
class FlexrulesPolicyActivation : public ProductTest {
 protected:
  FlexrulesPolicyActivation() {
    Flexrules::Policy& legacy = flexrules.Policies[42] = {.ID = 42, .Name = "edge", .GroupID = 12, .Code = "QM"};
    legacy.Versions[1] = {.Number = 1};
    legacy.Versions[2] = {.Number = 2};
    Flexrules::Policy& shared =
        flexrules.Policies[77] = {.ID = 77, .Name = "shared", .GroupID = 12, .Code = "QM", .Shared = true};
    shared.Versions[1] = {.Number = 1};
    shared.Versions[2] = {.Number = 2};
  }

  // These return references into the sandbox's own data, so a change made through them is what the
  // provider reads next. `at` throws for a policy that is gone, where operator[] would quietly
  // make an empty one.
  Flexrules::Policy& Legacy() { return flexrules.Policies.at(42); }
  Flexrules::Policy& Shared() { return flexrules.Policies.at(77); }

  // Takes Target rather than Path, so that the query of a property's DELETE, with its `async` and
  // `network` values, is compared as well.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Target);
    return writes;
  }

  // An activation record of a property on the network, made before the test, as the platform keeps it.
  void Record(const std::string& network, int64_t version, const std::string& property, const std::string& status) {
    Flexrules::Policy& policy = Legacy();
    // A property gets its number when it is first recorded and keeps it for later records. The
    // right side of the assignment is evaluated first, so the size is the one before the
    // insertion: 6000 on an empty map, then 6001.
    if (!policy.Properties.contains(property)) policy.Properties[property] = 6000 + policy.Properties.size();
    // The last argument grows by one with each record already in the list, so a property recorded
    // twice still gives two distinct records.
    policy.LegacyActivations.push_back(flexrules.LegacyRecord(policy, network, version, property, status,
                                                              1600000000000 + policy.LegacyActivations.size()));
  }

  Flexrules flexrules{sandbox};
};

TEST_F(FlexrulesPolicyActivation, ALegacyVersionIsActivatedOnItsPropertiesAndLeavesThoseDropped) {
  // The platform does not know a property made in the same apply at once.
  sandbox.Inject(kLegacyActivate, Fault::Status(400, R"(requested propertyname "shop" does not exist)"));
  // The activation stays pending for some looks, so the apply has to wait before it can store the
  // status `active`.
  flexrules.PendingPolls = 3;
  Apply(ActivationConfig({.network = "S"}));
  // One request meets the injected 400 and the second is its repeat. This has to be an ASSERT: the
  // next lines index element 1, which would be out of range with fewer requests.
  ASSERT_THAT(sandbox.Requests(kLegacyActivate), SizeIs(2));
  EXPECT_EQ(sandbox.Requests(kLegacyActivate)[1].Json(),
            json::parse(R"({"network": "staging", "additionalPropertyNames": ["blog", "shop"]})"));
  EXPECT_EQ(sandbox.Requests(kLegacyActivate)[1].Path(), "/flexrules/api/v2/policies/42/versions/1/activations");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "42:staging", "network": "staging", "version": 1,
      "status": "active", "is_shared": false, "associated_properties": ["blog", "shop"]})"));
  // The state holds `staging` and blog, shop. `stag` here, like `S` in the apply above, must read
  // as the same network, or the plan would show a change.
  ExpectEmptyPlan(ActivationConfig({.network = "stag", .more = R"(associated_properties = ["blog", "shop"])"}));

  // Looked up before the apply, because that apply takes blog off the policy and `at` would throw
  // afterwards.
  const int64_t blog = Legacy().Properties.at("blog");
  Record("staging", 1, "blog", "active");  // Listed as active twice: it is taken off once.
  sandbox.ClearRequests();
  Apply(ActivationConfig({.more = R"(associated_properties = ["shop"])"}));
  // The order matters: the version is activated on the properties that remain before the dropped
  // one is removed. Although blog now has two active records, a single DELETE is expected for it.
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/api/v2/policies/42/versions/1/activations",
                                    fmt::format("DELETE /flexrules/api/v2/policies/42/properties/{}?async=true&"
                                                "network=staging",
                                                blog)));
  EXPECT_EQ(sandbox.Requests(kLegacyActivate)[0].Json()["additionalPropertyNames"], json::parse(R"(["shop"])"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"associated_properties": ["shop"]})"));

  // A destroy takes every property on the network off the policy, whether associated or not.
  Record("staging", 1, "other", "active");
  Record("prod", 1, "elsewhere", "active");
  sandbox.ClearRequests();
  Destroy();
  // The two writes remove shop, which is associated, and `other`, which is not. blog went with the
  // apply before, and `elsewhere` stays because it is active on prod alone.
  EXPECT_THAT(Writes(), SizeIs(2));
  EXPECT_THAT(Legacy().Properties, ElementsAre(testing::Key("elsewhere")));
}

// The message of the first log line that begins with `text`, and the rest of its line; empty when there is none.
// A 0 reads as none given: warned of at plan, at a create and an update, and refused at apply before any request.
TEST_F(FlexrulesPolicyActivation, APolicyOrVersionOf0IsWarnedOfAndRefusedBeforeAnyRequest) {
  // The same value only draws a warning at plan but an error at apply, and both are expected to
  // point at the attribute's own line in the configuration. The helper runs once with no resource
  // in the state and again, for the version, over an existing one.
  const auto refused = [&](const Activation& activation, const std::string& attribute) {
    SCOPED_TRACE(attribute);
    const std::string config = ActivationConfig(activation);
    EXPECT_THAT(PlanOutcome(config).Diagnostics,
                HasWarningAt("The apply will refuse this value: " + attribute +
                                 ": it is 0 here, and the apply takes only a value that is not zero",
                             attribute + " "));
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasErrorAt("value not found: " + attribute, attribute + " "));
    EXPECT_THAT(refused,
                HasError("value not found: " + attribute, "`" + attribute +
                                                              "` is 0 here, and the apply takes only a value that is "
                                                              "not zero. It stopped there, changing nothing."));
  };
  refused({.policy = 0}, "policy_id");
  refused({.version = 0}, "version");
  // No request of either kind may have been sent so far, since there is no resource to refresh.
  // After the apply below only the writes can be checked, because planning over an existing
  // resource reads it first.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  Apply(ActivationConfig({}));
  sandbox.ClearRequests();
  refused({.version = 0}, "version");
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_THAT(PlanOutcome(ActivationConfig({})).Diagnostics, IsEmpty());
}

// Looks for the text after a space and returns the rest of the line from that space on, so a tag
// is found only if it follows the message. On a last line without a newline, `find` gives npos and
// substr simply runs to the end of the log. Text that is not there gives an empty string, on which
// the tag check fails.
std::string LineOf(const std::string& log, const std::string& text) {
  const size_t at = log.find(" " + text);
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

TEST_F(FlexrulesPolicyActivation, EachCallbackLogsItsStepsUnderItsName) {
  // Raises Terraform's log level for every run that follows, the update and the destroy included.
  // It must be set before the first apply, whose log the table below is checked against.
  terraform.Env["TF_LOG"] = "debug";
  const std::string created = Apply(ActivationConfig({})).Log;
  const struct {
    std::string line;
    std::string tag;
  } cases[] = {
      {"Creating policy activation", "resourcePolicyActivationCreate"},
      {"checking if policy version 1 is active", "resourcePolicyActivationCreate"},
      {"activating policy 42 version 1, network staging and properties [blog, shop]", "resourcePolicyActivationCreate"},
      {"ActivatePolicyVersion", "resourcePolicyActivationCreate"},
      {"Reading policy activations", "resourcePolicyActivationCreate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_THAT(LineOf(created, c.line), testing::HasSubstr("Flexrules=" + c.tag));
  }

  sandbox.ClearRequests();
  // The property names are the same as in the first apply, so the timeouts block is the only
  // difference. The update is expected to notice that and return without a write.
  const std::string updated = Apply(ActivationConfig({.more = R"(associated_properties = ["shop", "blog"]
      timeouts { default = "2h" })"}))
                                  .Log;
  EXPECT_THAT(LineOf(updated, "Only timeouts were updated, skipping"),
              testing::HasSubstr("Flexrules=resourcePolicyActivationUpdate"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  const std::string destroyed = Destroy().Log;
  for (const std::string line : {"Deleting flexrules policy activation", "Removing all policy (ID=42) properties",
                                 "All properties have been removed from policy ID 42"}) {
    SCOPED_TRACE(line);
    EXPECT_THAT(LineOf(destroyed, line), testing::HasSubstr("Flexrules=resourcePolicyActivationDelete"));
  }
}

TEST_F(FlexrulesPolicyActivation, AFailedLegacyActivationIsReportedAndPlannedAgain) {
  Apply(ActivationConfig({}));
  // Set only after version 1 is active, so that it is the move to version 2 that fails and not the
  // create.
  flexrules.LegacyOutcome = "failed";
  // Seen while waiting for no activation to be pending, before any property would be removed.
  EXPECT_THAT(ApplyFails(ActivationConfig({.version = 2})),
              HasError("policy activation update: policy activation: policyID 42: activation failed on the network"));
  // The failed version is not the one in use.
  EXPECT_EQ(Plan(ActivationConfig({.version = 2})), (Actions{{kActivation, "update"}}));

  // The old failure, superseded, blocks nothing.
  flexrules.LegacyOutcome = "active";
  // The sandbox still lists the failed attempt at version 2 when this apply starts, so its success
  // shows that the newest outcome is the one that counts.
  Apply(ActivationConfig({.version = 2}));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": 2, "status": "active"})"));
  Destroy();
  EXPECT_THAT(Legacy().Properties, IsEmpty());
}

TEST_F(FlexrulesPolicyActivation, AFailedFirstActivationLeavesNoResource) {
  flexrules.LegacyOutcome = "failed";
  EXPECT_THAT(ApplyFails(ActivationConfig({})), HasError("policy activation create: policy activation: policyID 42 "
                                                         "activation failure: activation failed on the network"));
  // A failed create leaves nothing in the state, so the next plan creates again. That differs from
  // a failed update, after which version 1 is still held and an update is planned.
  EXPECT_EQ(State(kActivation), nullptr);
  EXPECT_EQ(Plan(ActivationConfig({})), (Actions{{kActivation, "create"}}));
}

TEST_F(FlexrulesPolicyActivation, AVersionActiveOnExactlyThosePropertiesIsTakenAsItIs) {
  const struct {
    std::string name;
    std::vector<std::pair<std::string, std::string>> active;  // Network and property, on version 1.
    // How many activations the apply must send: 0 when the active records match the configured
    // names exactly, otherwise 1. blog, blog, shop covers the right names and still counts as
    // different, because a repeated record is one too many; blog on prod does not count for
    // staging.
    size_t requests;
  } cases[] = {
      {"exactly those", {{"staging", "blog"}, {"staging", "shop"}}, 0},
      {"a third one", {{"staging", "blog"}, {"staging", "shop"}, {"staging", "news"}}, 1},
      {"one of them twice", {{"staging", "blog"}, {"staging", "blog"}, {"staging", "shop"}}, 1},
      {"one on the other network", {{"prod", "blog"}, {"staging", "shop"}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the records of the case before, so that each case starts from its own list only.
    // Record then gives a property a number again if the last destroy removed it.
    Legacy().LegacyActivations = json::array();
    for (const auto& [network, property] : c.active) Record(network, 1, property, "active");
    sandbox.ClearRequests();
    ApplyOnly(ActivationConfig({}));  // A third property stays active, so the next plan takes it off.
    EXPECT_THAT(sandbox.Requests(kLegacyActivate), SizeIs(c.requests));
    EXPECT_EQ(State(kActivation)["id"], "42:staging");
    Destroy();
  }
}

TEST_F(FlexrulesPolicyActivation, InputsAreRefusedBeforeAnyWrite) {
  const struct {
    Activation config;
    std::string refusal;
  } cases[] = {
      {{.more = ""}, "'associated_properties' is required for non-shared policies"},
      {{.policy = 77}, "cannot provide 'associated_properties' for shared policy"},
      {{.policy = 9}, "could not get policy 9: neither as V2 (get policy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    EXPECT_THAT(ApplyFails(ActivationConfig(c.config)), HasError(c.refusal));
  }
  // An unknown network word already stops the plan, whereas the cases above are expected to fail
  // at apply. The fixture holds only policies 42 and 77, so 9 is found through neither API. Only
  // writes are ruled out here, since telling a legacy policy from a shared one takes a read.
  EXPECT_THAT(PlanFails(ActivationConfig({.network = "qa"})), HasError("network"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(FlexrulesPolicyActivation, OnlyAPassingFailureIsSentAgainAndAtMostSevenTimes) {
  const std::string legacy = ActivationConfig({}), shared = ActivationConfig({.policy = 77, .more = ""});
  const struct {
    const std::string& config;
    const char* route;
    Fault fault;
    // Counts the first send too, so 7 means one send and six repeats, and 1 means no repeat. For
    // the shared route the table holds both sides of the border: 499 ends at once, while 500 is
    // sent again. A legacy 400 is repeated only when it names a property in the accepted form.
    size_t requests;
    std::string failure;
  } cases[] = {
      {legacy, kLegacyActivate, Fault::Status(403, "not yours"), 1, "not yours"},
      // A property made in the same apply is not known at once.
      {legacy, kLegacyActivate, Fault::Status(400, R"(requested propertyname "blog" does not exist)").Always(), 7,
       R"(policy activation create: activate policy version: API error: )"},
      // Only a name of letters, digits, dots, hyphens and underscores is waited for.
      {legacy, kLegacyActivate, Fault::Status(400, R"(requested propertyname "my blog" does not exist)").Always(), 1,
       "my blog"},
      {legacy, kLegacyActivate, Fault::Status(400, R"(requested propertyname "" does not exist)").Always(), 1,
       "requested propertyname"},
      {legacy, kLegacyActivate, Fault::Status(400, R"(requested propertyname "a-b_c.9" does not exist)").Always(), 7,
       "a-b_c.9"},
      {shared, kSharedActivate, Fault::Status(499, "gone away"), 1, "gone away"},
      {shared, kSharedActivate, Fault::Status(500, "busy").Always(), 7, "policy activation create: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requests);
    sandbox.ClearRequests();
    // Needed between cases: a fault marked Always would go on answering on its route and the next
    // case would see the wrong failure.
    sandbox.ClearFaults();
    sandbox.Inject(c.route, Fault(c.fault));
    EXPECT_THAT(ApplyFails(c.config), HasError(c.failure));
    EXPECT_THAT(sandbox.Requests(c.route), SizeIs(c.requests));
  }
  // Holds for the whole table: none of the failed creates may have left a resource behind.
  EXPECT_EQ(State(kActivation), nullptr);
}

TEST_F(FlexrulesPolicyActivation, UpgradesTheStateOfTheFirstSchema) {
  // The seeded state is refreshed against the platform, so both properties must be active there.
  // Without these records the read would find nothing for the network and fail.
  Record("staging", 1, "blog", "active");
  Record("staging", 1, "shop", "active");
  // The final 0 is the schema version stored with the state. This form has no `is_shared`, which
  // the version 1 state seeded in the next test does have, so the provider has to upgrade it
  // before it can plan.
  terraform.Seed(kActivation,
                 {{"id", "42:staging"},
                  {"policy_id", 42},
                  {"network", "staging"},
                  {"version", 1},
                  {"status", "active"},
                  {"associated_properties", {"blog", "shop"}},
                  {"timeouts", {{"default", "45m"}}}},
                 0);
  ExpectEmptyPlan(ActivationConfig({.more = R"(associated_properties = ["shop", "blog"]
      timeouts { default = "45m" })"}));
  // An upgrade may read the platform but must not activate anything: a POST here would mean that
  // the old state was taken for a difference.
  EXPECT_THAT(sandbox.Requests(), testing::Not(testing::Contains(testing::Field(&Request::Method, "POST"))));
}

// An empty list is fetched again five times, a minute apart, before the read gives up.
TEST_F(FlexrulesPolicyActivation, ALegacyActivationWithNoRecordLeftFailsTheRead) {
  // Record is not called here, so policy 42 exists while its activation list is empty, although
  // the state says that version 1 is active.
  terraform.Seed(kActivation,
                 {{"id", "42:staging"},
                  {"policy_id", 42},
                  {"network", "staging"},
                  {"version", 1},
                  {"status", "active"},
                  {"is_shared", false},
                  {"associated_properties", {"blog"}}},
                 1);
  EXPECT_THAT(PlanFails(ActivationConfig({.more = R"(associated_properties = ["blog"])"})),
              HasError("policy activation read: policy activation read: cannot find any activation for the given "
                       "policy (42) and network ('staging')"));
  EXPECT_THAT(sandbox.Requests(kLegacyList), SizeIs(6));
}

TEST_F(FlexrulesPolicyActivation, ALegacyActivationIsImportedByItsNetworkWord) {
  Record("prod", 1, "blog", "active");
  Record("prod", 1, "shop", "active");
  // The id says `prod` and the configuration `production`. Both must come to the same network, and
  // the state keeps `prod`.
  Import(ActivationConfig({.network = "production"}), kActivation, "42:prod");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "42:prod", "network": "prod", "version": 1,
      "associated_properties": ["blog", "shop"]})"));
  // An id is split at the colon and needs exactly two parts, so `42` and `42:staging:x` get the
  // same refusal, while `:staging` has two parts and fails on the empty number. The long word
  // `production` is refused in an id although the configuration takes it. `42:staging` is well
  // formed, but the records are on prod only.
  const struct {
    std::string id;
    std::string refusal;
  } cases[] = {
      {"42", "import id should be of format: <policy_id>:<network>, for example: 1234:staging"},
      {"42:staging:x", "import id should be of format: <policy_id>:<network>, for example: 1234:staging"},
      {":staging", R"(parsing "": invalid syntax: The ID should be of the form '<policy_id>:<network>'.)"},
      {"42:production", "value 'production' is invalid"},
      {"42:staging", "no active activation has been found for policy_id: '42' and network: 'staging'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_THAT(ImportFails(ActivationConfig({}), kActivation, c.id), HasError(c.refusal));
  }
}

TEST_F(FlexrulesPolicyActivation, ATimeOutStoresNothingAndTheNextApplyWaitsForTheSameActivation) {
  // Far more polls than fit in the five minutes of the timeouts block, so the wait ends by time
  // and not by an outcome.
  flexrules.PendingPolls = 1000;
  const std::string config = ActivationConfig({.more = R"(associated_properties = ["shop"]
      timeouts { default = "5m" })"});
  EXPECT_THAT(ApplyFails(config), HasError("policy activation create: policy activation timeout"));
  EXPECT_EQ(State(kActivation), nullptr);

  Legacy().PollsLeft = 2;  // Still under way, and soon done.
  Apply(config);
  // The count covers both applies, as the requests were not cleared in between. One activation in
  // total means that the second apply took up the pending one instead of sending its own.
  EXPECT_THAT(sandbox.Requests(kLegacyActivate), SizeIs(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"status": "active", "associated_properties": ["shop"]})"));
}

TEST_F(FlexrulesPolicyActivation, ACtrlCStoresNothingAndTheNextApplyTakesTheFinishedActivation) {
  flexrules.PendingPolls = 1000;
  // Slows each answer of the list by a second, so that the apply is still polling when the
  // interrupt arrives.
  sandbox.Inject(kLegacyList, Fault::Delay(std::chrono::seconds(1)).Always());
  terraform.Configure(ActivationConfig({}));
  BackgroundRun run = terraform.StartApply();
  // Waits until the list has been asked for three times, which places the interrupt within the
  // wait for the activation. An earlier signal could end the run at another step, with another
  // message.
  sandbox.AwaitRequests(kLegacyList, 3);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError("operation canceled while waiting for policy activation status"));
  EXPECT_EQ(State(kActivation), nullptr);

  sandbox.ClearFaults();
  // Completes the activation while no apply is running. The next apply then finds the version
  // active on the configured properties and sends nothing, which keeps the total at one request.
  flexrules.Finish(Legacy());
  Apply(ActivationConfig({}));
  EXPECT_THAT(sandbox.Requests(kLegacyActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["id"], "42:staging");
}

TEST_F(FlexrulesPolicyActivation, ASharedVersionIsActivatedOnTheNetworkAndDeactivatedOnDestroy) {
  // A single 503, which the provider must answer by sending the request again; element 1 below is
  // that repeat. The ASSERT guards the index.
  sandbox.Inject(kSharedActivate, Fault::Status(503, "busy"));
  flexrules.SharedPolls = 2;
  // One network has three spellings here: any accepted word in the configuration, `PRODUCTION` in
  // the request and the id, and `prod` in the state's `network`.
  Apply(ActivationConfig({.policy = 77, .network = "Production", .more = ""}));
  ASSERT_THAT(sandbox.Requests(kSharedActivate), SizeIs(2));
  EXPECT_EQ(sandbox.Requests(kSharedActivate)[1].Json(),
            json::parse(R"({"operation": "ACTIVATION", "network": "PRODUCTION", "policyVersion": 1})"));
  EXPECT_THAT(sandbox.Requests(kSharedPoll), SizeIs(2));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "77:PRODUCTION", "network": "prod", "version": 1,
      "status": "SUCCESS", "is_shared": true})"));

  Apply(ActivationConfig({.policy = 77, .network = "p", .version = 2, .more = ""}));
  EXPECT_EQ(sandbox.Requests(kSharedActivate).back().Json()["policyVersion"], 2);

  sandbox.ClearRequests();
  Destroy();
  ASSERT_THAT(sandbox.Requests(kSharedActivate), SizeIs(1));
  // The deactivation names version 2, the one the update made active, not the version of the first
  // apply. Like the activation it is polled to its end, hence two polls again after the requests
  // were cleared.
  EXPECT_EQ(sandbox.Requests(kSharedActivate)[0].Json(),
            json::parse(R"({"operation": "DEACTIVATION", "network": "PRODUCTION", "policyVersion": 2})"));
  EXPECT_THAT(sandbox.Requests(kSharedPoll), SizeIs(2));
}

TEST_F(FlexrulesPolicyActivation, ASharedActivationIsImportedAndPlannedAgainOnceDeactivated) {
  // Makes the version active on the platform without the provider, so that there is something to
  // import.
  flexrules.Activate(Shared(), "production", 1);
  ImportOnly(ActivationConfig({.policy = 77, .network = "prod", .more = ""}), kActivation, "77:p");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "77:PRODUCTION", "network": "prod", "is_shared": true})"));
  ExpectEmptyPlan(ActivationConfig({.policy = 77, .network = "production", .more = ""}));

  // The effective entry stays but now records a deactivation. The read must treat this as nothing
  // active and drop the resource, which is why the plan is a create and not an update.
  Shared().Current["production"]["effective"]["operation"] = "DEACTIVATION";
  EXPECT_EQ(Plan(ActivationConfig({.policy = 77, .network = "prod", .more = ""})), (Actions{{kActivation, "create"}}));
}

TEST_F(FlexrulesPolicyActivation, ASharedTimeOutStoresNothingAndTheNextApplyTakesTheActivation) {
  flexrules.SharedPolls = 1000;
  const std::string config = ActivationConfig({.policy = 77, .more = R"(timeouts { default = "5m" })"});
  EXPECT_THAT(ApplyFails(config), HasError("policy activation create: policy activation timeout"));
  EXPECT_EQ(State(kActivation), nullptr);

  // The last entry of the map is the activation that the timed-out apply started. With one poll
  // left it finishes during the next apply, which must join it rather than send a second one.
  flexrules.SharedActivations.rbegin()->second.PollsLeft = 1;
  Apply(config);
  EXPECT_THAT(sandbox.Requests(kSharedActivate), SizeIs(1));
  EXPECT_EQ(State(kActivation)["status"], "SUCCESS");
}

TEST_F(FlexrulesPolicyActivation, ADestroyCutShortLeavesTheDeactivationToTheNextOne) {
  const std::string config = ActivationConfig({.policy = 77, .more = R"(timeouts { default = "5m" })"});
  Apply(config);
  flexrules.SharedPolls = 1000;
  sandbox.ClearRequests();
  EXPECT_THAT(DestroyFails(), HasError("policy activation timeout"));
  // Unlike a create that times out, a destroy that does so must keep the resource in the state, or
  // there would be nothing left for the next destroy to act on.
  EXPECT_NE(State(kActivation), nullptr);

  flexrules.SharedActivations.rbegin()->second.PollsLeft = 1;
  Destroy();
  // The requests were cleared before the first destroy, so this one POST covers both runs: the
  // second destroy waits for the deactivation already under way.
  ASSERT_THAT(sandbox.Requests(kSharedActivate), SizeIs(1));
  EXPECT_EQ(sandbox.Requests(kSharedActivate)[0].Json()["operation"], "DEACTIVATION");
  EXPECT_EQ(State(kActivation), nullptr);
}

TEST_F(FlexrulesPolicyActivation, AFailedSharedActivationIsReported) {
  // An activation that ends as FAILED is an answer, not a delay: the apply must report it with the
  // policy's number and store nothing.
  flexrules.SharedOutcome = "FAILED";
  EXPECT_THAT(ApplyFails(ActivationConfig({.policy = 77, .more = ""})),
              HasError("policy activation create: activation failed for policy 77"));
  EXPECT_EQ(State(kActivation), nullptr);
}

}  // namespace
}  // namespace orbisk::test
