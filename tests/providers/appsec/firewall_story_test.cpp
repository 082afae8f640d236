// A policy's whole firewall through Terraform, on a configuration whose latest version is live: rule and attack-group
// actions, settings, a custom deny and a custom rule with its action, applied, changed, imported and destroyed.
#include "tests/providers/appsec/rules_fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Each member is a piece of Terraform's language.
struct Firewall {
  // The order of the two parameters matters to the tests: `Rewritten` lists them the other way
  // round, and the request is expected to carry them in this one.
  std::string deny = R"(jsonencode({
      name        = "deny page"
      description = "the block page"
      parameters  = [
        { name = "response_status_code", value = "403" },
        { name = "prevent_browser_cache", value = "true" },
      ]
    }))";
  std::string rule = R"(jsonencode({
      name       = "bots"
      tag        = ["bots"]
      conditions = [{ type = "pathMatch", positiveMatch = true, value = ["/admin"] }]
    }))";
  // The inner quotes belong to the value, as the text is pasted straight into the configuration.
  // `rule_id` below has none, since it is a number there.
  std::string group_action = R"("deny")";
  std::string group_exception = R"(jsonencode({
      exception = { specificHeaderCookieParamXmlOrJsonNames = [{ names = ["session"], selector = "REQUEST_COOKIES" }] }
    }))";
  std::string rule_id = "1001";
  // Has both conditions and an exception, so that a rewritten version can reorder keys at each
  // level.
  std::string rule_exception = R"(jsonencode({
      conditions = [{ type = "extensionMatch", extensions = ["php"], positiveMatch = true }]
      exception  = { headerCookieOrParamValues = ["x"] }
    }))";
};

// Without an argument this is the whole firewall of eleven resources; a test overrides single
// members and keeps the rest. The custom rule's action refers to both the rule and the deny, so
// Terraform creates those two first and, on a destroy, removes the action before them.
std::string Config(const Firewall& it = {}) {
  // "$RULE" is also the beginning of "$RULE_ID" and "$RULE_EXCEPTION", so the longer names stand
  // before it in the list: replaced first, it would cut into them. The `${...}` in the action
  // matches no placeholder and is left for Terraform to fill in.
  return Fill(R"(
    resource "orbisk_appsec_custom_deny" "it" {
      config_id   = 12345
      custom_deny = $DENY
    }
    resource "orbisk_appsec_custom_rule" "it" {
      config_id   = 12345
      custom_rule = $RULE
    }
    resource "orbisk_appsec_custom_rule_action" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      custom_rule_id     = orbisk_appsec_custom_rule.it.custom_rule_id
      custom_rule_action = "deny_custom_${orbisk_appsec_custom_deny.it.custom_deny_id}"
    }
    resource "orbisk_appsec_attack_group" "it" {
      config_id           = 12345
      security_policy_id  = "$POLICY"
      attack_group        = "SQL"
      attack_group_action = $GROUP_ACTION
      condition_exception = $GROUP_EXCEPTION
    }
    resource "orbisk_appsec_rule" "it" {
      config_id           = 12345
      security_policy_id  = "$POLICY"
      rule_id             = $RULE_ID
      rule_action         = "alert"
      condition_exception = $RULE_EXCEPTION
    }
    resource "orbisk_appsec_eval_rule" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      rule_id            = 1002
      rule_action        = "deny"
    }
    resource "orbisk_appsec_eval_group" "it" {
      config_id           = 12345
      security_policy_id  = "$POLICY"
      attack_group        = "XSS"
      attack_group_action = "alert"
    }
    resource "orbisk_appsec_waf_mode" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      mode               = "QVE_AUTO"
    }
    resource "orbisk_appsec_threat_intel" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      threat_intel       = "on"
    }
    resource "orbisk_appsec_rule_upgrade" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      upgrade_mode       = "QVE_AUTO"
    }
    resource "orbisk_appsec_eval" "it" {
      config_id          = 12345
      security_policy_id = "$POLICY"
      eval_operation     = "START"
    })",
              {{"$DENY", it.deny},
               {"$RULE_EXCEPTION", it.rule_exception},
               {"$RULE_ID", it.rule_id},
               {"$RULE", it.rule},
               {"$GROUP_ACTION", it.group_action},
               {"$GROUP_EXCEPTION", it.group_exception},
               {"$POLICY", kPolicy}});
}

// The same documents in another key order and layout, and the deny's parameters in another order.
Firewall Rewritten() {
  // Heredocs, because `jsonencode` writes keys in its own sorted order and would undo the
  // reordering. The closing EOT must stand alone on its line, which works because `Config` puts
  // these placeholders last on theirs. The members not named here, `group_action` and `rule_id`,
  // keep their defaults.
  return {.deny = R"(<<-EOT
      {
        "parameters": [
          {"value": "true", "name": "prevent_browser_cache"},
          {"value": "403",  "name": "response_status_code"}
        ],
        "name": "deny page", "description": "the block page"
      }
    EOT)",
          .rule = R"(<<-EOT
      { "conditions": [ { "value": ["/admin"], "positiveMatch": true, "type": "pathMatch" } ],
        "tag": ["bots"], "name": "bots" }
    EOT)",
          .group_exception = R"(<<-EOT
      {"exception": {"specificHeaderCookieParamXmlOrJsonNames": [{"selector": "REQUEST_COOKIES",
                                                                  "names": ["session"]}]}}
    EOT)",
          .rule_exception = R"(<<-EOT
      {
        "exception": {"headerCookieOrParamValues": ["x"]},
        "conditions": [{"positiveMatch": true, "extensions": ["php"], "type": "extensionMatch"}]
      }
    EOT)"};
}

// Version 1 is live in these tests, so changes land in its clone, version 2.
constexpr char kVersion2[] = "/appsec/v1/configs/12345/versions/2/security-policies/ab12_67890";

class AppsecFirewall : public AppsecRulesTest {
 protected:
  void SetUp() override {
    AppsecRulesTest::SetUp();
    // An active version is not written to: the first change has to clone it, which is what the
    // version 2 paths in the tests rest on.
    appsec.MakeActive(kFirst, 1, "STAGING");
  }
};

TEST_F(AppsecFirewall, OneApplyWritesEverythingToOneCloneAndReadsItBack) {
  Apply(Config());
  // Eleven resources share one clone; a clone for each would scatter their settings over several
  // versions.
  EXPECT_EQ(sandbox.Requests("POST /appsec/v1/configs/12345/versions").size(), 1);
  for (const Request& write : sandbox.Writes()) {
    // Two targets lie outside version 2: the request that makes the clone, and the custom rules,
    // which belong to the configuration and have no version in their path.
    if (write.Target == "/appsec/v1/configs/12345/versions" ||
        write.Target == "/appsec/v1/configs/12345/custom-rules") {
      continue;
    }
    // The slash at the end keeps a version such as 20 from passing as 2.
    EXPECT_THAT(write.Target, StartsWith("/appsec/v1/configs/12345/versions/2/")) << write.Method;
  }
  // Nothing is read from the live version's paths either; reading back from there would show the
  // old settings.
  EXPECT_THAT(sandbox.Requests("GET /appsec/v1/configs/12345/versions/1/**"), IsEmpty());

  const std::string deny_id = State("orbisk_appsec_custom_deny.it")["custom_deny_id"];
  // The first custom deny gets the sandbox's first ID, which the action below must then contain.
  EXPECT_EQ(deny_id, std::to_string(AppsecRules::kFirstCustomDenyID));
  EXPECT_EQ(State("orbisk_appsec_custom_deny.it")["id"], "12345:" + deny_id);
  EXPECT_THAT(Bodies("POST /appsec/v1/configs/12345/versions/2/custom-deny"),
              ElementsAre(json::parse(R"({"name": "deny page", "description": "the block page", "parameters": [
                {"name": "response_status_code", "value": "403"}, {"name": "prevent_browser_cache", "value": "true"}]})")));
  EXPECT_EQ(State("orbisk_appsec_custom_rule.it")["id"], "12345:42");
  // The deny's ID is known only after its creation, so this body shows that the reference was
  // resolved before the action was sent.
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/custom-rules/42"),
              ElementsAre(json{{"action", "deny_custom_" + deny_id}}));
  EXPECT_EQ(Firewall(2)["customRuleActions"]["42"], "deny_custom_" + deny_id);

  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/attack-groups/SQL/action-condition-exception"),
              ElementsAre(json::parse(R"({"action": "deny", "conditionException": {"exception":
                {"specificHeaderCookieParamXmlOrJsonNames": [{"names": ["session"], "selector": "REQUEST_COOKIES"}]}}})")));
  // The platform's document is checked here rather than the request: the exception arrived under
  // rule 1001 of the clone.
  EXPECT_EQ(Firewall(2)["rules"]["1001"]["conditionException"]["exception"],
            json::parse(R"({"headerCookieOrParamValues": ["x"]})"));
  // No exception is configured for this rule, so the body holds the action alone, with no empty
  // "conditionException". The evaluation group below is the same.
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/eval-rules/1002/action-condition-exception"),
              ElementsAre(json{{"action", "deny"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/eval-groups/XSS/action-condition-exception"),
              ElementsAre(json{{"action", "alert"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/mode"), ElementsAre(json{{"mode", "QVE_AUTO"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/threat-intel"), ElementsAre(json{{"threatIntel", "on"}}));
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/rules"),
              ElementsAre(json{{"upgrade", true}, {"mode", "QVE_AUTO"}}));
  EXPECT_THAT(Bodies(std::string("POST ") + kVersion2 + "/eval"), ElementsAre(json{{"eval", "START"}}));
  EXPECT_EQ(Firewall(1), rules.Catalogue);  // The live version is untouched.

  const json eval = State("orbisk_appsec_eval.it");
  EXPECT_THAT(eval, HasMembers(R"({"id": "12345:ab12_67890", "eval_status": "enabled", "evaluating_ruleset": "ZRS_2.2",
                                   "expiration_date": "2027-01-28T00:00:00Z"})"));
  // The state holds the document as compact text with sorted keys, "names" before "selector",
  // whatever the layout in the configuration.
  EXPECT_THAT(State("orbisk_appsec_attack_group.it"),
              HasMembers(R"({"id": "12345:ab12_67890:SQL", "condition_exception":
                "{\"exception\":{\"specificHeaderCookieParamXmlOrJsonNames\":[{\"names\":[\"session\"],\"selector\":\"REQUEST_COOKIES\"}]}}"})"));
  EXPECT_THAT(State("orbisk_appsec_waf_mode.it")["output_text"].get<std::string>(), testing::HasSubstr("QVE_AUTO"));

  // Key order, white space and the order of the deny's parameters are no differences, so the
  // rewritten documents must plan nothing.
  ExpectEmptyPlan(Config(Rewritten()));
}

TEST_F(AppsecFirewall, ChangesAreWrittenAndANewRuleReplacesTheOld) {
  Apply(Config());
  // Leaves only the second apply's requests for the check on `Writes()` at the end.
  sandbox.ClearRequests();
  // The group's action changes in place, while the rule's number, from 1001 to 1003, makes
  // Terraform replace the resource.
  Apply(Config({.group_action = R"("alert")",
                .rule_id = "1003",
                .rule_exception = R"(jsonencode({ exception = { headerCookieOrParamValues = ["y"] } }))"}));
  EXPECT_EQ(Firewall(2)["attackGroups"]["SQL"]["action"], "alert");
  // The old rule is reset as a whole: its action is "none" and its exception is gone too, or the
  // equality would fail.
  EXPECT_EQ(Firewall(2)["rules"]["1001"], (json{{"action", "none"}}));
  EXPECT_EQ(Firewall(2)["rules"]["1003"], json::parse(R"({"action": "alert",
              "conditionException": {"exception": {"headerCookieOrParamValues": ["y"]}}})"));
  EXPECT_EQ(State("orbisk_appsec_rule.it")["id"], "12345:ab12_67890:1003");
  // Version 2 is not live, so it takes the changes without another clone. The prefix also covers
  // the evaluation's POST under versions/2, so an unchanged evaluation is not started again.
  EXPECT_THAT(Writes(), Not(Contains(StartsWith("POST /appsec/v1/configs/12345/versions"))));
}

TEST_F(AppsecFirewall, DestroyResetsActionsStopsTheEvaluationAndRemovesWhatItMade) {
  Apply(Config());
  sandbox.ClearRequests();
  Destroy();
  const std::string deny = std::to_string(AppsecRules::kFirstCustomDenyID);
  // Eight writes for eleven resources: the WAF mode, the threat intelligence and the rule upgrade
  // send nothing. The order is left open, as Terraform destroys resources that do not depend on
  // each other in parallel.
  EXPECT_THAT(Writes(),
              UnorderedElementsAre(std::string("PUT ") + kVersion2 + "/custom-rules/42",
                                   std::string("PUT ") + kVersion2 + "/attack-groups/SQL/action-condition-exception",
                                   std::string("PUT ") + kVersion2 + "/rules/1001/action-condition-exception",
                                   std::string("PUT ") + kVersion2 + "/eval-rules/1002/action-condition-exception",
                                   std::string("PUT ") + kVersion2 + "/eval-groups/XSS/action-condition-exception",
                                   std::string("POST ") + kVersion2 + "/eval",
                                   "DELETE /appsec/v1/configs/12345/custom-rules/42",
                                   "DELETE /appsec/v1/configs/12345/versions/2/custom-deny/" + deny));
  // Each reset sends the action "none" and nothing else, even for the group and the rule that had
  // an exception.
  for (const char* kind : {"attack-groups/SQL", "rules/1001", "eval-rules/1002", "eval-groups/XSS"}) {
    EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/" + kind + "/action-condition-exception"),
                ElementsAre(json{{"action", "none"}}))
        << kind;
  }
  EXPECT_THAT(Bodies(std::string("PUT ") + kVersion2 + "/custom-rules/42"), ElementsAre(json{{"action", "none"}}));
  // The evaluation was started by the apply, so its destroy has to stop it.
  EXPECT_THAT(Bodies(std::string("POST ") + kVersion2 + "/eval"), ElementsAre(json{{"eval", "STOP"}}));
  EXPECT_EQ(Firewall(2)["threatIntel"], "on");  // Only forgotten.
  EXPECT_TRUE(rules.CustomRules[kFirst].empty());
}

TEST_F(AppsecFirewall, ACustomRuleInUseStaysAndSoDoesItsResource) {
  Apply(Config());
  // Set directly in version 1, out of Terraform's reach. The destroy does reset the action in
  // version 2 before it comes to the rule, so this use is the one that still holds it.
  Firewall(1)["customRuleActions"]["42"] = "alert";  // Another policy's use, in the live version.
  EXPECT_THAT(DestroyFails(), HasError("custom rule 42 cannot be deleted, it is either active or in use"));
  // A destroy that failed must keep the resource in the state, or Terraform would lose track of a
  // rule that still exists.
  EXPECT_FALSE(State("orbisk_appsec_custom_rule.it").is_null());
  // The refusal comes before the request: the platform is not even asked to delete the rule.
  EXPECT_THAT(sandbox.Requests("DELETE /appsec/v1/configs/12345/custom-rules/42"), IsEmpty());
}

TEST_F(AppsecFirewall, EachResourceIsImportedByItsID) {
  Apply(Config());
  const std::string deny = std::to_string(AppsecRules::kFirstCustomDenyID);
  // The IDs have three shapes: configuration and policy for a setting that a policy has once, a
  // third part for a group or a rule within the policy, and configuration and object for the
  // custom deny and the custom rule, which belong to no policy.
  const std::pair<const char*, std::string> imports[] = {
      {"orbisk_appsec_attack_group.it", "12345:ab12_67890:SQL"},
      {"orbisk_appsec_rule.it", "12345:ab12_67890:1001"},
      {"orbisk_appsec_eval_rule.it", "12345:ab12_67890:1002"},
      {"orbisk_appsec_eval_group.it", "12345:ab12_67890:XSS"},
      {"orbisk_appsec_custom_deny.it", "12345:" + deny},
      {"orbisk_appsec_custom_rule.it", "12345:42"},
      {"orbisk_appsec_custom_rule_action.it", "12345:ab12_67890:42"},
      {"orbisk_appsec_waf_mode.it", "12345:ab12_67890"},
      {"orbisk_appsec_threat_intel.it", "12345:ab12_67890"},
  };
  for (const auto& [address, id] : imports) {
    // The full configuration is used each time, and the ID in the state must come out exactly as
    // it was given to the import.
    Import(Config(), address, id);
    EXPECT_EQ(State(address)["id"], id);
  }
  // What is never read back plans an update, which sends it again.
  ImportOnly(Config(), "orbisk_appsec_eval.it", "12345:ab12_67890");
  // `ImportOnly` for these two, as the plan that follows is not empty. Both are imported before
  // that one plan, which must then show their two updates and nothing else.
  ImportOnly(Config(), "orbisk_appsec_rule_upgrade.it", "12345:ab12_67890");
  EXPECT_EQ(Plan(Config()),
            (Actions{{"orbisk_appsec_eval.it", "update"}, {"orbisk_appsec_rule_upgrade.it", "update"}}));

  // Two parts where three are needed: the message repeats the ID that was given and names the form
  // that is expected.
  EXPECT_THAT(ImportFails(Config(), "orbisk_appsec_rule.it", "12345:ab12_67890"),
              HasError("ID '12345:ab12_67890' incorrectly formatted: should be of form "
                       "'configID:securityPolicyID:ruleID'"));
}

}  // namespace
}  // namespace orbisk::test
