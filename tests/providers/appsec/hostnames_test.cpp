// The selected hostnames of a configuration, the vantel hostnames and the bypass network lists of a policy.
#include "base/text.h"
#include "core/refusal.h"
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class AppsecHostnames : public AppsecPoliciesTest {
 protected:
  static std::string Selected(const std::string& mode, const std::string& hostnames) {
    return fmt::format(R"(
      resource "orbisk_appsec_selected_hostnames" "it" {{
        config_id = 12345
        hostnames = {}
        mode      = "{}"
      }})",
                       hostnames, mode);
  }

  static std::string Vantel(const std::string& lists) {
    return fmt::format(R"(
      resource "orbisk_appsec_vantel_selected_hostnames" "it" {{
        config_id          = 12345
        security_policy_id = "ab12_67890"
        {}
      }})",
                       lists);
  }

  static std::string Bypass(const std::string& lists) {
    return fmt::format(R"(
      resource "orbisk_appsec_bypass_network_lists" "it" {{
        config_id           = 12345
        security_policy_id  = "ab12_67890"
        bypass_network_list = {}
      }})",
                       lists);
  }

  void SetUp() override {
    appsec.Add("site", {{{"hostname", "x"}}, {{"hostname", "y"}}});
    policies.AddPolicy(kFirst, 1, "web");
  }
};

// The selected list {x, y} and the configured {y, z}. The state holds the whole list that results, and the next
// plan is empty in every mode.
TEST_F(AppsecHostnames, AreAppendedRemovedOrReplaced) {
  struct Case {
    const char* mode;
    std::vector<std::string> result;
  };
  for (const Case& it : {Case{"APPEND", {"x", "y", "z"}}, Case{"REMOVE", {"x"}}, Case{"REPLACE", {"y", "z"}}}) {
    appsec.Version(kFirst, 1)["hostnames"] = {{{"hostname", "x"}}, {{"hostname", "y"}}};
    terraform.Forget("orbisk_appsec_selected_hostnames.it");
    Apply(Selected(it.mode, R"(["y", "z"])"));
    EXPECT_THAT(appsec.Hostnames(kFirst, 1), testing::UnorderedElementsAreArray(it.result)) << it.mode;
    EXPECT_THAT(State("orbisk_appsec_selected_hostnames.it")["hostnames"],
                testing::UnorderedElementsAreArray(it.result))
        << it.mode;
  }

  appsec.Version(kFirst, 1)["hostnames"] = {{{"hostname", "y"}}};
  Apply(Selected("REMOVE", R"(["y", "z"])"));
  EXPECT_THAT(appsec.Version(kFirst, 1)["hostnames"], IsEmpty());
}

// An append or a removal is planned again only when the list lacks a configured name, or holds one: a name selected
// elsewhere is no difference.
TEST_F(AppsecHostnames, AreWrittenAgainOnlyWhereTheListNoLongerHoldsWhatTheModeAsks) {
  constexpr char kSelected[] = "orbisk_appsec_selected_hostnames.it";
  const std::string append = Selected("APPEND", R"(["z"])");
  Apply(append);
  appsec.Version(kFirst, 1)["hostnames"].push_back({{"hostname", "w"}});
  ExpectEmptyPlan(append);
  appsec.Version(kFirst, 1)["hostnames"] = {{{"hostname", "x"}}};
  EXPECT_EQ(Plan(append), (Actions{{kSelected, "update"}}));
  Apply(append);
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x", "z"));

  const std::string remove = Selected("REMOVE", R"(["z", "q"])");
  Apply(remove);
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x"));
  appsec.Version(kFirst, 1)["hostnames"].push_back({{"hostname", "q"}});
  EXPECT_EQ(Plan(remove), (Actions{{kSelected, "update"}}));
  Apply(remove);
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x"));
  EXPECT_THAT(State(kSelected)["hostnames"], ElementsAre("x"));

  // A changed mode is applied to the configured names, not to the list that the state holds: removing a name that
  // the list lacks leaves the list as it is.
  Apply(Selected("APPEND", R"(["x"])"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x"));
  Apply(Selected("REMOVE", R"(["q"])"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x"));

  // A list of names still unknown is weighed once they are known.
  EXPECT_EQ(Plan(R"(
    resource "terraform_data" "name" { input = "x" }
    resource "orbisk_appsec_selected_hostnames" "it" {
      config_id = 12345
      hostnames = [terraform_data.name.output]
      mode      = "REMOVE"
    })"),
            (Actions{{"terraform_data.name", "create"}, {kSelected, "update"}}));
}

// Every update reads the configured names, whatever it changes: once the list is empty, an empty set of them is warned
// of at its line by the plan that changes the mode alone, and refused there before any write. Unchanged, it plans
// nothing and warns of nothing.
TEST_F(AppsecHostnames, AnEmptySetIsWarnedOfByAnUpdateOfTheModeAlone) {
  appsec.Version(kFirst, 1)["hostnames"] = {{{"hostname", "y"}}};
  Apply(Selected("REMOVE", R"(["y"])"));
  ExpectEmptyPlan(Selected("REMOVE", "[]"));
  const std::string appended = Selected("APPEND", "[]");
  const Outcome planned = PlanOutcome(appended);
  EXPECT_EQ(planned.Planned, (Actions{{"orbisk_appsec_selected_hostnames.it", "update"}}));
  EXPECT_THAT(planned.Diagnostics,
              HasWarningAt("The apply will refuse this value: hostnames: it is empty here, and the "
                           "apply takes only a value that is not empty",
                           "hostnames = []"));
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(appended), HasErrorAt("value not found: hostnames", "hostnames = []"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The list is read from the live version, written to its clone, and read back from the clone.
TEST_F(AppsecHostnames, OfALiveVersionGoToItsCloneAndAreReadFromIt) {
  appsec.MakeActive(kFirst, 1, "STAGING");
  Apply(Selected("APPEND", R"(["z"])"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 2), ElementsAre("x", "y", "z"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x", "y"));
  EXPECT_THAT(State("orbisk_appsec_selected_hostnames.it")["hostnames"], UnorderedElementsAre("x", "y", "z"));
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/12345/versions").size(), 1);
}

TEST_F(AppsecHostnames, AreImportedWithTheModeThatReplaces) {
  Import(Selected("REPLACE", R"(["x", "y"])"), "orbisk_appsec_selected_hostnames.it", "12345");
  EXPECT_EQ(State("orbisk_appsec_selected_hostnames.it")["mode"], "REPLACE");
  EXPECT_THAT(ImportFails(Selected("REPLACE", R"(["x"])"), "orbisk_appsec_selected_hostnames.it", "abc"),
              HasError(R"(parsing "abc": invalid syntax)"));

  // Taken up in another mode, a removal of a name that the list lacks sends the list as it is.
  terraform.Forget("orbisk_appsec_selected_hostnames.it");
  ImportOnly(Selected("REMOVE", R"(["q"])"), "orbisk_appsec_selected_hostnames.it", "12345");
  Apply(Selected("REMOVE", R"(["q"])"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("x", "y"));
}

TEST_F(AppsecHostnames, RefuseWhatCannotBeSentBeforeAnyRequest) {
  struct Case {
    std::string config;
    std::string error;
  };
  const Case cases[] = {
      {Selected("append", R"(["x"])"), "expected mode to be one of [APPEND REPLACE REMOVE], got append"},
      {Selected("APPEND", "[]"), "value not found: hostnames"},
      {Vantel(R"(protected_hosts = ["x"]
                 evaluated_hosts = ["x", "y"])"),
       "host x cannot be in both protected_hosts and evaluated_hosts lists"},
      {Vantel(""), "protected_hostnames and evaluated_hostnames cannot both be empty"},
      {Vantel("protected_hosts = []"), "protected_hostnames and evaluated_hostnames cannot both be empty"},
      {Bypass("[]"), "value not found: bypass_network_list"},
  };
  for (const Case& it : cases) {
    EXPECT_THAT(ApplyFails(it.config), HasError(it.error)) << it.config;
  }
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The lists' refusal at plan stops every destroy of the configuration: its detail names the fix and the destroy that
// gets past it, which is followed here with another object in the configuration.
TEST_F(AppsecHostnames, TheListsRefusalAtPlanNamesItsFixAndTheDestroyThatGetsPastIt) {
  const std::string both = R"(protected_hosts = ["x"]
        evaluated_hosts = ["x", "y"])";
  const std::string bypass = Bypass(R"(["1_A"])");
  constexpr char kBothListed[] =
      "1 error occurred:\n\t* host x cannot be in both protected_hosts and evaluated_hosts lists\n\n";
  Apply(bypass);
  EXPECT_THAT(PlanFails(bypass + Vantel(both)),
              HasError(kBothListed,
                       WayOutOfNewObjectRefusal(R"(Take "x" out of `protected_hosts` or out of `evaluated_hosts`)")));
  EXPECT_THAT(PlanFails(bypass + Vantel(both)), HasErrorAt(kBothListed, "evaluated_hosts"));
  EXPECT_THAT(PlanFails(bypass + Vantel("")),
              HasError("1 error occurred:\n\t* protected_hostnames and evaluated_hostnames cannot both be empty\n\n",
                       WayOutOfNewObjectRefusal("Give `protected_hosts` or `evaluated_hosts` a hostname")));
  terraform.Configure(bypass + Vantel(both));
  EXPECT_FALSE(terraform.Apply({"-destroy"}).Succeeded());
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_EQ(State("orbisk_appsec_bypass_network_lists.it"), nullptr);

  // Of an existing object, a replacement does not get past it: the detail says how to keep it, and the destroys.
  Apply(Vantel(R"(protected_hosts = ["x"])"));
  EXPECT_THAT(PlanFails(Vantel(both)),
              HasError(kBothListed,
                       WayOutOfPlanRefusal(R"(Take "x" out of `protected_hosts` or out of `evaluated_hosts` to keep )"
                                           "this resource",
                                           "resource", PastRefusal::kDestroyOnly, Destroy::kForgets)));
  terraform.Configure(Vantel(both));
  const Outcome forgotten = terraform.Apply({"-destroy", "-refresh=false"});
  ASSERT_TRUE(forgotten.Succeeded()) << forgotten;
  EXPECT_EQ(State("orbisk_appsec_vantel_selected_hostnames.it"), nullptr);
}

// A list that the platform refuses is reported as a value that could not be set, and nothing is stored.
TEST_F(AppsecHostnames, ARefusedListIsAValueNotSet) {
  struct Case {
    std::string config;
    std::string route;
    std::string address;
  };
  const Case cases[] = {
      {Selected("REPLACE", R"(["z"])"), "PUT /appsec/v1/configs/12345/versions/1/selected-hostnames",
       "orbisk_appsec_selected_hostnames.it"},
      {Vantel(R"(protected_hosts = ["z"])"),
       "PUT /appsec/v1/configs/12345/versions/1/security-policies/ab12_67890/vantel-selected-hostnames",
       "orbisk_appsec_vantel_selected_hostnames.it"},
  };
  for (const Case& it : cases) {
    sandbox.Inject(it.route, Fault::Status(400, "bad hostname"));
    EXPECT_THAT(ApplyFails(it.config), HasError(HasSubstr("setting property value: Title: Bad Request"), testing::_))
        << it.route;
    EXPECT_TRUE(State(it.address).is_null()) << it.address;
  }
}

TEST_F(AppsecHostnames, OfAVantelPolicyAreWrittenTogether) {
  Apply(Vantel(R"(protected_hosts = ["x"])"));
  EXPECT_EQ(policies.Vantel(kFirst, 1)["ab12_67890"],
            json::parse(R"({"protectedHostnames": ["x"], "evalHostnames": []})"));
  EXPECT_EQ(State("orbisk_appsec_vantel_selected_hostnames.it")["id"], "12345:ab12_67890");

  Apply(Vantel(R"(protected_hosts = ["x"]
                  evaluated_hosts = ["y", "z"])"));
  EXPECT_EQ(policies.Vantel(kFirst, 1)["ab12_67890"]["evalHostnames"].size(), 2);

  terraform.Forget("orbisk_appsec_vantel_selected_hostnames.it");
  Import(Vantel(R"(protected_hosts = ["x"]
                   evaluated_hosts = ["y", "z"])"),
         "orbisk_appsec_vantel_selected_hostnames.it", "12345:ab12_67890");
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The policy ID comes from a resource being replaced, so that the plan does not know it yet.
TEST_F(AppsecHostnames, APolicyIDNotYetKnownIsCheckedOnceItIs) {
  const auto config = [](const std::string& policy, const std::string& trigger) {
    return fmt::format(R"(
      resource "terraform_data" "policy" {{
        input            = "{}"
        triggers_replace = ["{}"]
      }}
      resource "orbisk_appsec_vantel_selected_hostnames" "it" {{
        config_id          = 12345
        security_policy_id = terraform_data.policy.output
        protected_hosts    = ["x"]
      }})",
                       policy, trigger);
  };
  Apply(config("ab12_67890", "a"));
  Apply(config("ab12_67890", "b"));
  EXPECT_EQ(State("orbisk_appsec_vantel_selected_hostnames.it")["security_policy_id"], "ab12_67890");

  EXPECT_THAT(ApplyFails(config("other_1", "c")),
              HasError("security_policy_id value other_1 specified in configuration differs from resource ID's "
                       "value ab12_67890"));
}

// Every update sends the lists whole, with the configuration and the policy, whatever it changes: a policy emptied
// while the list is empty on the platform is warned of with the list, at their lines, and refused before any write.
TEST_F(AppsecHostnames, EveryBypassUpdateSendsTheListWhole) {
  Apply(Bypass(R"(["1_A"])"));
  policies.Bypass(kFirst, 1)["ab12_67890"] = json::array();
  ExpectEmptyPlan(Bypass("[]"));
  const std::string emptied = ReplaceAll(Bypass("[]"), R"("ab12_67890")", R"("")");
  const Diagnostics warned = PlanOutcome(emptied).Diagnostics;
  for (const auto& [attribute, what] :
       {std::pair{"security_policy_id", "an empty text"}, {"bypass_network_list", "empty"}}) {
    EXPECT_THAT(warned, HasWarningAt(fmt::format("The apply will refuse this value: {}: it is {} here, and the apply "
                                                 "takes only a value that is not empty",
                                                 attribute, what),
                                     std::string(attribute) + " "));
  }
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(emptied), HasErrorAt("value not found: security_policy_id", "security_policy_id "));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(AppsecHostnames, BypassListsAreSetAndEmptiedByADestroy) {
  Apply(Bypass(R"(["1234_LISTA", "5678_LISTB"])"));
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345/versions/1/security-policies/ab12_67890/"
                                    "bypass-network-lists"));
  EXPECT_THAT(policies.Bypass(kFirst, 1)["ab12_67890"], UnorderedElementsAre("1234_LISTA", "5678_LISTB"));
  EXPECT_EQ(State("orbisk_appsec_bypass_network_lists.it")["id"], "12345");

  // Read takes the platform's list, whatever was configured.
  policies.Bypass(kFirst, 1)["ab12_67890"] = {"9_OTHER"};
  EXPECT_THAT(Plan(Bypass(R"(["1234_LISTA", "5678_LISTB"])")),
              (Actions{{"orbisk_appsec_bypass_network_lists.it", "update"}}));

  sandbox.ClearRequests();
  Destroy();
  const auto removal = sandbox.Requests("PUT /appsec/**");
  ASSERT_EQ(removal.size(), 1);
  EXPECT_EQ(json::parse(removal[0].Body), json::parse(R"({"policyId": "ab12_67890", "networkLists": []})"));
}

}  // namespace
}  // namespace orbisk::test
