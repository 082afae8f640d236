// What the firewall's types refuse, and how a refusal of the platform's leaves them.
#include "core/refusal.h"
#include "tests/providers/appsec/rules_fixture.h"
#include "tests/support/sandbox/fault.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class AppsecFirewallRefusals : public AppsecRulesTest {};

// The type includes the block's keyword, as in resource "..." or data "...", so one helper serves
// both kinds of block.
std::string OfPolicy(const std::string& type, const std::string& body) {
  return Fill(R"(
    $TYPE "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      $BODY
    })",
              {{"$TYPE", type}, {"$BODY", body}});
}

TEST_F(AppsecFirewallRefusals, BadInputIsRefusedBeforeAnyRequest) {
  // Each entry breaks one rule of its type. Five of them have the right word in the wrong case,
  // such as "zrs" or "Evaluation", which shows that values are compared exactly. The large number
  // is 2^32 + 1001, which cut down to 32 bits would be the real rule 1001.
  const struct {
    std::string config;
    std::string error;
  } cases[] = {
      {OfPolicy("resource \"orbisk_appsec_attack_group\"", R"(attack_group = "SQL"
                 attack_group_action = "block")"),
       R"("attack_group_action" may only contain alert, deny, deny_custom_{custom_deny_id}, none)"},
      {OfPolicy("resource \"orbisk_appsec_rule\"", R"(rule_id = 1001
                 rule_action = "DENY")"),
       R"("rule_action" may only contain alert, deny, deny_custom_{custom_deny_id}, none)"},
      {OfPolicy("resource \"orbisk_appsec_waf_mode\"", R"(mode = "zrs")"),
       "expected mode to be one of [GRX ZRS QVE_AUTO QVE_MANUAL], got zrs"},
      {OfPolicy("resource \"orbisk_appsec_threat_intel\"", R"(threat_intel = "ON")"),
       "expected threat_intel to be one of [on off], got ON"},
      {OfPolicy("resource \"orbisk_appsec_eval\"", R"(eval_operation = "start")"),
       "expected eval_operation to be one of [START STOP RESTART UPDATE COMPLETE], got start"},
      {OfPolicy("resource \"orbisk_appsec_rule_upgrade\"", R"(upgrade_mode = "qve_auto")"),
       "expected upgrade_mode to be one of [QVE_MANUAL QVE_AUTO], got qve_auto"},
      {OfPolicy("data \"orbisk_appsec_tuning_recommendations\"", R"(ruleset_type = "Evaluation")"),
       "expected ruleset_type to be one of [active evaluation], got Evaluation"},
      {OfPolicy("resource \"orbisk_appsec_eval_rule\"", R"(rule_id = 1002
                 rule_action = "alert"
                 condition_exception = "{not json")"),
       R"("condition_exception" contains an invalid JSON)"},
      // An ID holds numbers of 32 bits; a larger rule number could never be read back.
      {OfPolicy("resource \"orbisk_appsec_rule\"", R"(rule_id = 4294968297
                 rule_action = "deny")"),
       "expected rule_id to be in the range (-2147483648 - 2147483647), got 4294968297"},
      {OfPolicy("resource \"orbisk_appsec_custom_rule_action\"", R"(custom_rule_id = 4294968297
                 custom_rule_action = "deny")"),
       "expected custom_rule_id to be in the range (-2147483648 - 2147483647), got 4294968297"},
      {R"(resource "orbisk_appsec_custom_deny" "it" {
            config_id   = 12345
            custom_deny = "{\"name\": "
          })",
       R"("custom_deny" contains an invalid JSON)"},
      {R"(resource "orbisk_appsec_custom_rule" "it" {
            config_id   = 12345
            custom_rule = "[1,"
          })",
       R"("custom_rule" contains an invalid JSON)"},
  };
  for (const auto& [config, error] : cases) {
    EXPECT_THAT(ApplyFails(config), HasError(error)) << config;
  }
  // Kept out of the table because this error has two texts, a summary and a detail. Both fields
  // are valid alone and fail only together.
  EXPECT_THAT(ApplyFails(OfPolicy("data \"orbisk_appsec_tuning_recommendations\"", R"(attack_group = "SQL"
                                    rule_id = 1001)")),
              HasError("wrong field values specified", "attack_group and rule_id fields can not be used together"));
  // With no pattern given, the check takes in requests of all kinds, reads too. The log is never
  // cleared in between, so it speaks for each refusal above.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(AppsecFirewallRefusals, NoneWithConditionsOrAMissingActionSendsNoWrite) {
  // Supplying a document is what counts, not what it holds: "{}" is refused with "none" just like
  // one that has an exception member.
  const std::string none_with_exception[] = {
      OfPolicy("resource \"orbisk_appsec_rule\"", R"(rule_id = 1001
                 rule_action = "none"
                 condition_exception = "{}")"),
      OfPolicy("resource \"orbisk_appsec_attack_group\"", R"(attack_group = "SQL"
                 attack_group_action = "none"
                 condition_exception = jsonencode({ exception = {} }))"),
      OfPolicy("resource \"orbisk_appsec_eval_group\"", R"(attack_group = "SQL"
                 attack_group_action = "none"
                 condition_exception = "{}")"),
  };
  for (const std::string& config : none_with_exception) {
    EXPECT_THAT(ApplyFails(config), HasError("action cannot be 'none' if non-empty condition/exception is supplied"))
        << config;
  }
  // The configuration gives a rule without an action, and the apply, not a default value, answers
  // for it.
  EXPECT_THAT(ApplyFails(OfPolicy("resource \"orbisk_appsec_rule\"", "rule_id = 1001")),
              HasError("value not found: rule_action"));
  // Only writes are ruled out here, a weaker claim than in the test above, which allows no request
  // at all.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // Without a document, "none" is written, and the body has no conditions.
  Apply(OfPolicy("resource \"orbisk_appsec_rule\"", R"(rule_id = 1001
                   rule_action = "none")"));
  // The body must be the action alone. An empty conditions or exception member beside it would
  // fail the comparison.
  EXPECT_THAT(Bodies("PUT /appsec/v1/configs/12345/versions/1/security-policies/ab12_67890/rules/1001/**"),
              testing::ElementsAre(json{{"action", "none"}}));
}

TEST_F(AppsecFirewallRefusals, AResourceStaysInItsPolicyAndItsRead) {
  // A second policy in the same version, so that the move below names a policy that exists and is
  // refused for the move itself.
  const std::string second = policies.AddPolicy(kFirst, 1, "other", "cd34");
  Apply(OfPolicy("resource \"orbisk_appsec_threat_intel\"", R"(threat_intel = "on")"));
  // The policy's ID is swapped in the finished text, so the resource keeps its address and
  // Terraform sees a changed attribute, not a new resource. The refusal comes with the plan,
  // before an apply.
  EXPECT_THAT(PlanFails(Fill(OfPolicy("resource \"orbisk_appsec_threat_intel\"", R"(threat_intel = "on")"),
                             {{"ab12_67890", second}})),
              HasError("security_policy_id value " + second +
                       " specified in configuration differs from resource ID's value ab12_67890"));

  // A read that fails, not found included, keeps the resource.
  sandbox.Inject("GET /appsec/v1/configs/12345/versions/1/security-policies/ab12_67890/threat-intel",
                 Fault::Status(404, "no such policy"));
  // The read before planning gets the 404, and its message ends the plan.
  EXPECT_THAT(PlanFails(OfPolicy("resource \"orbisk_appsec_threat_intel\"", R"(threat_intel = "off")")),
              HasError("no such policy"));
  // A 404 is not taken as proof that the setting is gone. If the read dropped the resource, the
  // next plan would create it afresh.
  EXPECT_FALSE(State("orbisk_appsec_threat_intel.it").is_null());
}

TEST_F(AppsecFirewallRefusals, ARefusedWriteIsReportedAndPlannedAgain) {
  const std::string config = OfPolicy("resource \"orbisk_appsec_attack_group\"", R"(attack_group = "SQL"
                 attack_group_action = "alert")");
  Apply(config);
  // Replaces the quoted word in the finished text, so the two configurations differ in the action
  // only.
  const std::string changed = Fill(config, {{"\"alert\"", "\"deny\""}});
  sandbox.Inject("PUT /appsec/**", Fault::Status(403, "not yours"));
  EXPECT_THAT(ApplyFails(changed), HasError("not yours"));
  // The refused write has changed nothing on the platform.
  EXPECT_EQ(Firewall()["attackGroups"]["SQL"]["action"], "alert");
  // An update is still planned, so the state did not take over "deny" from the write that failed.
  // Had it done so, the change could be lost without notice.
  EXPECT_EQ(Plan(changed), (Actions{{"orbisk_appsec_attack_group.it", "update"}}));
}

// A setting whose destroy only forgets it: its refusal says that a replacement leaves the old one on the platform.
TEST_F(AppsecFirewallRefusals, AMoveOfASettingThatADestroyOnlyForgetsSaysThatTheOldOneStays) {
  // Gives the move a second configuration to go to, 12346, one above the first.
  appsec.Add("other");
  // The policy is copied under the same ID, so that the configuration's number is the only thing
  // that differs between the two.
  policies.Policies(kFirst + 1, 1)["ab12_67890"] = policies.Policies(kFirst, 1)["ab12_67890"];
  // The braces are doubled because fmt reads a single pair as a place for an argument; only the
  // one after config_id is such a place.
  const auto mode = [](int config) {
    return fmt::format(R"(
      resource "orbisk_appsec_waf_mode" "it" {{
        config_id          = {}
        security_policy_id = "ab12_67890"
        mode               = "GRX"
      }})",
                       config);
  };
  Apply(mode(kFirst));
  // Built by the same helper from core/refusal.h, with the kind of destroy that only forgets the
  // setting, so the test follows the shared wording and does not repeat it.
  const std::string way_out = WayOutOfPlanRefusal("Set `config_id` back to 12345 to keep this resource", "resource",
                                                  PastRefusal::kReplace, Destroy::kForgets);
  // The summary names both numbers, the configured 12346 and the 12345 held in the ID, and the
  // detail has to be the way out built above.
  EXPECT_THAT(PlanFails(mode(kFirst + 1)),
              HasError("1 error occurred:\n\t* config_id value 12346 specified in configuration differs from resource "
                       "ID's value 12345\n\n",
                       way_out));
  // The comparison above takes its text from the helper, so it would hold for whatever the helper
  // says. This line fixes the words that matter to the reader of the error.
  EXPECT_THAT(way_out, HasSubstr("leaves it on the platform as it is"));

  // Taken as worded, into a configuration whose write fails: the old mode stays, and the state lets go of it.
  terraform.Configure(mode(kFirst + 1));
  // A tainted resource is replaced at the next apply, so the change of config_id is no longer an
  // update to refuse.
  ASSERT_TRUE(terraform.Run({"taint", "orbisk_appsec_waf_mode.it"}).Succeeded());
  // Clears the log after the first apply, whose write to 12345 would otherwise be found by the
  // last check.
  sandbox.ClearRequests();
  // Only the new configuration refuses writes; the old one would accept one, so the absence of a
  // write there is not due to this failure.
  sandbox.Inject("PUT /appsec/v1/configs/12346/**", Fault::Status(403, "not yours"));
  EXPECT_THAT(ApplyFails(mode(kFirst + 1)), HasError(HasSubstr("not yours"), testing::_));
  // The destroy came first and let go of the old resource, and the create failed, so the state
  // holds neither.
  EXPECT_EQ(State("orbisk_appsec_waf_mode.it"), nullptr);
  // The destroy sent nothing to the old configuration, whose mode therefore stays as it was, just
  // as the refusal had said.
  EXPECT_THAT(sandbox.Requests("PUT /appsec/v1/configs/12345/**"), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
