// The seven protection switches and the data source of all eight flags, through Terraform.
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Pairs a resource type with the flag it sends. The tests loop over these pairs, so a further
// switch needs a row in the table and no new test.
struct Switch {
  std::string type;
  std::string key;  // The flag it writes.
};

// The tests take rows by position: 0 is the API constraints switch, 3 the rate switch and 6 the
// WAF switch. A new row therefore belongs at the end. applyCrawlgateControls has no row, so a test
// that needs it on puts it straight into the sandbox.
const Switch kSwitches[] = {
    {"orbisk_appsec_api_constraints_protection", "applyApiConstraints"},
    {"orbisk_appsec_ip_geo_protection", "applyNetworkLayerControls"},
    {"orbisk_appsec_malware_protection", "applyMalwareControls"},
    {"orbisk_appsec_rate_protection", "applyRateControls"},
    {"orbisk_appsec_reputation_protection", "applyReputationControls"},
    {"orbisk_appsec_slowpost_protection", "applySlowPostControls"},
    {"orbisk_appsec_waf_protection", "applyApplicationLayerControls"},
};

// The resource is named "it" whatever its type, so its address is the type followed by ".it". The
// configuration ID stands in the text as the literal 12345, which a later test replaces by 0 with
// a second Fill.
std::string OneSwitch(const Switch& s, bool enabled, const std::string& policy = "ab12_67890") {
  return Fill(R"(
    resource "$TYPE" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      enabled            = $ON
    })",
              {{"$TYPE", s.type}, {"$POLICY", policy}, {"$ON", enabled ? "true" : "false"}});
}

class AppsecProtectionSwitches : public AppsecProtectionsTest {};

TEST_F(AppsecProtectionSwitches, EachWritesItsOneFlagAndADestroySwitchesItOff) {
  // The path ends at version 1, so a write that went to another version would be missing from the
  // bodies compared below.
  const std::string put = std::string("PUT ") + kPolicyPath + "/protections";
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.type);
    // The sandbox is shared by all rounds of the loop. Without this the second switch would also
    // find the three bodies of the first.
    sandbox.ClearRequests();
    // The create sends false and the update true, so that the body of each can be told apart.
    // Starting with true would leave no change for the second apply to send.
    Apply(OneSwitch(s, false));
    Apply(OneSwitch(s, true));
    const std::string address = s.type + ".it";
    EXPECT_EQ(State(address)["id"], "12345:ab12_67890");
    EXPECT_EQ(State(address)["enabled"], true);
    EXPECT_THAT(State(address)["output_text"].get<std::string>(), HasSubstr("Security Policy Protections"));
    // The import stands between the update and the destroy, so a write made by it would show up as
    // a fourth body in the list below.
    Import(OneSwitch(s, true), address, "12345:ab12_67890");
    Destroy();
    // Exact and in order: create, update, destroy. For the rate switch that is applyRateControls
    // false, true, false, with no other key in any of the three bodies.
    EXPECT_THAT(Bodies(put), ElementsAre(json{{s.key, false}}, json{{s.key, true}}, json{{s.key, false}}));
    EXPECT_EQ(protections.Protections(kFirst, 1, "ab12_67890")[s.key], false);
  }
}

TEST_F(AppsecProtectionSwitches, TheTableShowsEveryFlagOfThePolicy) {
  // The flag is set in the sandbox itself, without a resource, to stand for one that was on before
  // Terraform came to the policy.
  protections.Protections(kFirst, 1, "ab12_67890") = {{"applyCrawlgateControls", true}};
  Apply(OneSwitch(kSwitches[6], true));
  const std::string text = State("orbisk_appsec_waf_protection.it")["output_text"];
  EXPECT_THAT(text, HasSubstr("APICONSTRAINTS"));
  // Crawl gate and WAF on, the six others off: an absent flag reads false.
  EXPECT_THAT(text, testing::ContainsRegex(
                        R"(\| false +\| true +\| true +\| false +\| false +\| false +\| false +\| false +\|)"));
  // The stored document has two keys, not eight: the write was merged into what was there, and the
  // flags that the table shows as false were not stored by showing them.
  EXPECT_EQ(protections.Protections(kFirst, 1, "ab12_67890"),
            (json{{"applyCrawlgateControls", true}, {"applyApplicationLayerControls", true}}));
}

TEST_F(AppsecProtectionSwitches, BadIDsAndMovesAreRefusedBeforeAnyRequest) {
  const Switch& rate = kSwitches[3];
  // One part too few and one too many. Both get the message about the form, with the ID quoted as
  // it was given.
  for (const std::string id : {"12345", "12345:ab12_67890:x"}) {
    EXPECT_THAT(ImportFails(OneSwitch(rate, true), "orbisk_appsec_rate_protection.it", id),
                HasError("ID '" + id + "' incorrectly formatted: should be of form 'configID:securityPolicyID'"));
  }
  // Here the number of parts is right, so the refusal comes from reading the first part as a
  // number and has other words.
  EXPECT_THAT(ImportFails(OneSwitch(rate, true), "orbisk_appsec_rate_protection.it", "x:ab12_67890"),
              HasError(R"(parsing "x": invalid syntax)"));
  EXPECT_THAT(sandbox.Requests("* /appsec/**"), IsEmpty());

  // The move needs a resource in the state, since the refusal compares the configured policy with
  // the one in the resource's ID.
  Apply(OneSwitch(rate, true));
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(OneSwitch(rate, true, "ab12_1")),
              HasError("security_policy_id value ab12_1 specified in configuration differs from resource ID's value "
                       "ab12_67890"));
  // Writes are counted here, not requests, because a plan may read the resource again before it
  // refuses the move.
  EXPECT_THAT(Writes(), IsEmpty());
}

// The reputation switch alone takes a missing input for zero, and goes on to look the configuration up, which the
// client refuses before asking.
TEST_F(AppsecProtectionSwitches, AMissingConfigurationIsRefusedByAllButTheReputationSwitch) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.type);
    sandbox.ClearRequests();
    // The second Fill turns 12345 into 0. The policy ID ab12_67890 does not contain that text, so
    // the configuration ID is the one value that changes.
    const Diagnostics refused = ApplyFails(Fill(OneSwitch(s, true), {{"12345", "0"}}));
    if (s.type == "orbisk_appsec_reputation_protection") {
      EXPECT_THAT(refused, HasError("struct validation: ConfigID: cannot be blank."));
    } else {
      EXPECT_THAT(refused, HasError("value not found: config_id"));
    }
    // Holds for both branches: whichever message is given, no request has gone out, not even a
    // read.
    EXPECT_THAT(sandbox.Requests("* /appsec/**"), IsEmpty());
  }
}

TEST_F(AppsecProtectionSwitches, ARefusedWriteIsReportedAndPlannedAgain) {
  // The state must hold false first, so that the refused change to true leaves a difference for
  // the last plan to find.
  Apply(OneSwitch(kSwitches[0], false));
  sandbox.Inject(std::string("PUT ") + kPolicyPath + "/protections", Fault::Status(403, "not yours"));
  EXPECT_THAT(ApplyFails(OneSwitch(kSwitches[0], true)), HasError("not yours"));
  // The state still says false after the 403. Had the refused value been recorded, this plan would
  // be empty and the flag would stay off unnoticed.
  EXPECT_EQ(Plan(OneSwitch(kSwitches[0], true)), (Actions{{"orbisk_appsec_api_constraints_protection.it", "update"}}));
}

TEST_F(AppsecProtectionSwitches, TheDataSourceReadsAllEightFlags) {
  protections.Protections(kFirst, 1, "ab12_67890") = {{"applyRateControls", true}, {"applySlowPostControls", true}};
  ApplyOnly(R"(
    data "orbisk_appsec_security_policy_protections" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
    })");
  const json state = State("data.orbisk_appsec_security_policy_protections.it");
  // The ID is the configuration's alone, unlike that of a switch, which is 12345:ab12_67890.
  EXPECT_EQ(state["id"], "12345");
  EXPECT_EQ(state["apply_rate_controls"], true);
  EXPECT_EQ(state["apply_application_layer_controls"], false);
  // The attribute is a text, so it is parsed before comparing: key order and spacing do not count.
  // The six flags absent from the sandbox must be there as false.
  EXPECT_EQ(json::parse(state["json"].get<std::string>()), (json{{"applyApiConstraints", false},
                                                                 {"applyApplicationLayerControls", false},
                                                                 {"applyCrawlgateControls", false},
                                                                 {"applyMalwareControls", false},
                                                                 {"applyNetworkLayerControls", false},
                                                                 {"applyRateControls", true},
                                                                 {"applyReputationControls", false},
                                                                 {"applySlowPostControls", true}}));
}

// Each flag alone, so that two rows that named each other's flag would show.
TEST_F(AppsecProtectionSwitches, EachOfTheDataSourcesAttributesShowsItsOwnFlag) {
  // The flag's name on the platform, then the attribute that shows it.
  const std::pair<std::string, std::string> kFlags[] = {
      {"applyApiConstraints", "apply_api_constraints"},
      {"applyApplicationLayerControls", "apply_application_layer_controls"},
      {"applyCrawlgateControls", "apply_crawlgate_controls"},
      {"applyMalwareControls", "apply_malware_controls"},
      {"applyNetworkLayerControls", "apply_network_layer_controls"},
      {"applyRateControls", "apply_rate_controls"},
      {"applyReputationControls", "apply_reputation_controls"},
      {"applySlowPostControls", "apply_slow_post_controls"},
  };
  for (const auto& [key, on] : kFlags) {
    SCOPED_TRACE(key);
    // Assigning replaces the whole document, so the flag of the round before is gone and one alone
    // is on.
    protections.Protections(kFirst, 1, "ab12_67890") = {{key, true}};
    ApplyOnly(R"(
      data "orbisk_appsec_security_policy_protections" "it" {
        config_id          = 12345
        security_policy_id = "ab12_67890"
      })");
    const json state = State("data.orbisk_appsec_security_policy_protections.it");
    // True for one attribute and false for seven. In the round of applyRateControls,
    // apply_rate_controls must be true, and a true in any other attribute is named by the streamed
    // text.
    for (const auto& flag : kFlags) EXPECT_EQ(state[flag.second], flag.second == on) << flag.second;
  }
}

}  // namespace
}  // namespace orbisk::test
