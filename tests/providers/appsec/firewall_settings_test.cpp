// The finer points of a policy's firewall settings, custom denies and custom rules, through Terraform.
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/providers/appsec/rules_fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs small Terraform configurations for one security policy against the sandbox platform and
// checks the outcome from three sides: the requests that were sent, the platform's own document
// from `Firewall()`, and Terraform's state. The requests add up over a test, so one that looks at
// a single phase clears them before it. Some tests also change the platform's document directly,
// to see what the next plan or destroy makes of it. The last two read the debug log instead, which
// they switch on through the environment of the Terraform runs and switch off again.
constexpr char kPolicyPath[] = "/appsec/v1/configs/12345/versions/1/security-policies/ab12_67890";

// The resource is named "it" whatever its type, so a second apply with the same type changes the
// same object, and blocks of different types can be joined into one configuration. The body is
// pasted as it stands: several attributes need line breaks between them, and text values need
// their own quotes.
std::string OfPolicy(const std::string& type, const std::string& body) {
  return Fill(R"(
    resource "$TYPE" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      $BODY
    })",
              {{"$TYPE", type}, {"$BODY", body}});
}

class AppsecFirewallSettings : public AppsecRulesTest {};

TEST_F(AppsecFirewallSettings, AnEvaluationAndAnUpgradeAreSentOnEveryChange) {
  Apply(OfPolicy("orbisk_appsec_eval", R"(eval_operation = "START")") +
        OfPolicy("orbisk_appsec_rule_upgrade", R"(upgrade_mode = "QVE_MANUAL")"));
  // The mode is the user's note: a change of it alone sends the same step again, and never the mode.
  Apply(OfPolicy("orbisk_appsec_eval", R"(eval_operation = "START"
          eval_mode = "QVE_AUTO")") +
        OfPolicy("orbisk_appsec_rule_upgrade", ""));
  // Two equal bodies show both halves: the second apply did send the step again, and the added
  // `eval_mode` is not in it.
  EXPECT_THAT(Bodies(std::string("POST ") + kPolicyPath + "/eval"),
              ElementsAre(json{{"eval", "START"}}, json{{"eval", "START"}}));
  // The second configuration drops `upgrade_mode`, so its body has no "mode" member at all, rather
  // than an empty one.
  EXPECT_THAT(Bodies(std::string("PUT ") + kPolicyPath + "/rules"),
              ElementsAre(json{{"upgrade", true}, {"mode", "QVE_MANUAL"}}, json{{"upgrade", true}}));
  // The last request carried no mode, yet the state still shows the one that the first request
  // set.
  EXPECT_THAT(State("orbisk_appsec_rule_upgrade.it"),
              HasMembers(R"({"mode": "QVE_MANUAL", "current_ruleset": "ZRS_2.2", "eval_status": "enabled"})"));

  // A stopped evaluation has no rule set under evaluation.
  Apply(OfPolicy("orbisk_appsec_eval", R"(eval_operation = "STOP")"));
  // What no longer applies is expected as empty text, not as null.
  EXPECT_THAT(State("orbisk_appsec_eval.it"),
              HasMembers(R"({"eval_status": "disabled", "evaluating_ruleset": "", "expiration_date": ""})"));
}

TEST_F(AppsecFirewallSettings, AModeIsWrittenAgainAndShownAsATable) {
  Apply(OfPolicy("orbisk_appsec_waf_mode", R"(mode = "GRX")"));
  // The bar and the blanks around the name match a whole cell of the table, so a longer mode that
  // merely begins with these letters would not pass.
  EXPECT_THAT(State("orbisk_appsec_waf_mode.it")["output_text"].get<std::string>(), HasSubstr("| GRX "));
  Apply(OfPolicy("orbisk_appsec_waf_mode", R"(mode = "QVE_MANUAL")"));
  EXPECT_THAT(Bodies(std::string("PUT ") + kPolicyPath + "/mode"),
              ElementsAre(json{{"mode", "GRX"}}, json{{"mode", "QVE_MANUAL"}}));
  EXPECT_THAT(State("orbisk_appsec_waf_mode.it")["output_text"].get<std::string>(), HasSubstr("| QVE_MANUAL "));
  // Without this the two PUTs above would still be listed, and the check after the destroy would
  // fail.
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());  // The policy keeps its mode.
}

TEST_F(AppsecFirewallSettings, ReadsKeepADocumentThatThePlatformDoesNotGive) {
  const std::string group = OfPolicy("orbisk_appsec_attack_group", R"(attack_group = "SQL"
      attack_group_action = "alert"
      condition_exception = jsonencode({ exception = { specificHeaderCookieParamXmlOrJsonNames = [{ names = ["a"] }] } }))");
  Apply(group);
  // The exception is taken out of the platform's document, so the next read gets none. The plan
  // must stay empty all the same, and the state must keep the names that were configured.
  Firewall()["attackGroups"]["SQL"].erase("conditionException");
  ExpectEmptyPlan(group);
  EXPECT_THAT(State("orbisk_appsec_attack_group.it")["condition_exception"].get<std::string>(), HasSubstr("\"a\""));

  // A rule's document is compared as the record it is read into, an evaluation group's member by member.
  const std::string unknown =
      R"(condition_exception = jsonencode({ exception = { anyHeaderCookieOrParam = ["a"] }, note = "mine" }))";
  // The "note" member is not part of a rule's exception document. Since a rule's document is
  // compared as a record, the extra member makes no difference to the plan.
  Apply(OfPolicy("orbisk_appsec_rule", "rule_id = 1001\nrule_action = \"alert\"\n" + unknown));
  const std::string eval_group = OfPolicy("orbisk_appsec_eval_group", R"(attack_group = "SQL"
      attack_group_action = "alert"
      condition_exception = jsonencode({ exception = {}, note = "mine" }))");
  // `ApplyOnly`, because the same configuration does not settle here: the next plan is expected to
  // show an update again, as the extra "note" counts as a difference for an evaluation group.
  ApplyOnly(eval_group);
  EXPECT_EQ(Plan(eval_group), (Actions{{"orbisk_appsec_eval_group.it", "update"}}));

  // The ID's first part has to be a number. With "x" in its place the import fails on parsing it,
  // although the policy and the group are valid.
  EXPECT_THAT(ImportFails(group, "orbisk_appsec_attack_group.it", "x:ab12_67890:SQL"),
              HasError(R"(parsing "x": invalid syntax)"));
}

TEST_F(AppsecFirewallSettings, AnotherCustomRuleReplacesTheAction) {
  const std::string two_rules = R"(
    resource "orbisk_appsec_custom_rule" "a" {
      config_id   = 12345
      custom_rule = jsonencode({ name = "a", tag = [], conditions = [] })
    }
    resource "orbisk_appsec_custom_rule" "b" {
      config_id   = 12345
      custom_rule = jsonencode({ name = "b", tag = [], conditions = [] })
    })";
  // The rule's ID is taken by reference, so Terraform creates both rules before the action, and
  // the test need not know the numbers.
  Apply(two_rules +
        OfPolicy("orbisk_appsec_custom_rule_action", R"(custom_rule_id = orbisk_appsec_custom_rule.a.custom_rule_id
          custom_rule_action = "deny")"));
  // Only the reference moves, from rule a to rule b; the action stays "deny".
  Apply(two_rules +
        OfPolicy("orbisk_appsec_custom_rule_action", R"(custom_rule_id = orbisk_appsec_custom_rule.b.custom_rule_id
          custom_rule_action = "deny")"));
  // The state holds the ID as a number, so its JSON text is the bare digits, fit for a path, for a
  // key and for `std::stoll` below.
  const std::string a = to_string(State("orbisk_appsec_custom_rule.a")["custom_rule_id"]);
  const std::string b = to_string(State("orbisk_appsec_custom_rule.b")["custom_rule_id"]);
  // The replacement leaves a trace of the old rule: its action is set to "none", not removed,
  // while the new rule gets "deny".
  EXPECT_EQ(Firewall()["customRuleActions"], (json{{a, "none"}, {b, "deny"}}));
  EXPECT_EQ(State("orbisk_appsec_custom_rule_action.it")["id"], "12345:ab12_67890:" + b);

  // A rule that the platform no longer lists is gone already: its destroy asks nothing more.
  rules.CustomRules[kFirst].erase(std::stoll(a));
  sandbox.ClearRequests();
  // Without a refresh Terraform still has rule a in its state and runs its destroy. A refresh
  // could notice that the rule is gone and drop it first, and the case would not be tested.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  EXPECT_THAT(sandbox.Requests("DELETE /appsec/v1/configs/12345/custom-rules/" + a), IsEmpty());
  EXPECT_THAT(sandbox.Requests("DELETE /appsec/v1/configs/12345/custom-rules/" + b), testing::SizeIs(1));
  EXPECT_TRUE(rules.CustomRules[kFirst].empty());
}

TEST_F(AppsecFirewallSettings, ACustomDenyTellsItsParametersOnStandardError) {
  // The provider's log lines are wanted in the run's output. The variable stays in `Env` for every
  // later run, hence the erase at the end.
  terraform.Env["TF_LOG"] = "debug";
  const Outcome created = Apply(R"(
    resource "orbisk_appsec_custom_deny" "it" {
      config_id   = 12345
      custom_deny = jsonencode({
        name       = "page"
        parameters = [{ name = "response_status_code", value = "403" }, { name = "a", value = "b" }]
      })
    })");
  // Each parameter is logged as "name = value", whether or not its name is one that the other
  // tests use.
  EXPECT_THAT(created.Log, HasSubstr("a = b"));
  EXPECT_THAT(created.Log, HasSubstr("response_status_code = 403"));
  terraform.Env.erase("TF_LOG");
}

// Every callback's first line names it; some, as they always have, after a blank. Forgetting a WAF mode or a rule
// upgrade logs nothing at all.
TEST_F(AppsecFirewallSettings, EachCallbackLogsItsNameFirst) {
  // One configuration with all the types. Every argument changes between the two applies, so that
  // each resource is first created and then updated: "alert" gives the evaluation "START" and
  // "deny" gives it "UPDATE", and the custom deny and the custom rule take the action as their
  // name.
  const auto config = [](const std::string& action, const std::string& mode, const std::string& intel) {
    return OfPolicy("orbisk_appsec_attack_group", "attack_group = \"SQL\"\nattack_group_action = \"" + action + "\"") +
           OfPolicy("orbisk_appsec_rule", "rule_id = 1001\nrule_action = \"" + action + "\"") +
           OfPolicy("orbisk_appsec_eval_rule", "rule_id = 1002\nrule_action = \"" + action + "\"") +
           OfPolicy("orbisk_appsec_eval_group", "attack_group = \"XSS\"\nattack_group_action = \"" + action + "\"") +
           OfPolicy("orbisk_appsec_eval",
                    "eval_operation = \"" + std::string(action == "alert" ? "START" : "UPDATE") + "\"") +
           OfPolicy("orbisk_appsec_waf_mode", "mode = \"" + mode + "\"") +
           OfPolicy("orbisk_appsec_rule_upgrade", "upgrade_mode = \"" + mode + "\"") +
           OfPolicy("orbisk_appsec_threat_intel", "threat_intel = \"" + intel + "\"") +
           Fill(R"(
             resource "orbisk_appsec_custom_deny" "it" {
               config_id   = 12345
               custom_deny = jsonencode({ name = "$ACTION", parameters = [] })
             }
             resource "orbisk_appsec_custom_rule" "it" {
               config_id   = 12345
               custom_rule = jsonencode({ name = "$ACTION", tag = [], conditions = [] })
             })",
                {{"$ACTION", action}}) +
           OfPolicy(
               "orbisk_appsec_custom_rule_action",
               "custom_rule_id = orbisk_appsec_custom_rule.it.custom_rule_id\ncustom_rule_action = \"" + action + "\"");
  };
  terraform.Env["TF_LOG"] = "debug";
  // The three runs together bring out every callback: the first creates, the second updates, the
  // last deletes, and reads happen along the way.
  std::string log = Apply(config("alert", "QVE_AUTO", "on")).Log;
  log += Apply(config("deny", "QVE_MANUAL", "off")).Log;
  log += Destroy().Log;
  terraform.Env.erase("TF_LOG");

  // Each callback's first line, as its message begins after the line's time, and the loggers that wrote it.
  std::map<std::string, std::set<std::string>> first_lines;
  // The first group keeps an optional blank before "in", so a message that starts with one gets a
  // key of its own: "10:00:00  in resourceEvalRead: ..." gives " in resourceEvalRead". The second
  // group is the logger's name after "APPSEC=".
  const std::regex first_line("[0-9]{2}:[0-9]{2}:[0-9]{2} ( ?in resource[A-Za-z]+): .* APPSEC=([A-Za-z]+)");
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // A callback that runs several times, as reads do, adds the same key and the same logger
    // again, which the map and the set absorb.
    if (std::smatch match; std::regex_search(line, match, first_line)) first_lines[match[1]].insert(match[2]);
  }
  std::set<std::string> expected;
  // Threat intelligence has two rows because its read is logged with the leading blank and its
  // other callbacks without.
  const struct {
    std::string name;
    std::string first;  // What comes before the name.
    std::vector<std::string> callbacks;
  } types[] = {
      {"resourceAttackGroup", " in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceRule", "in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceEvalRule", "in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceEvalGroup", "in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceEval", " in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceWAFMode", " in ", {"Create", "Read", "Update"}},
      {"resourceRuleUpgrade", " in ", {"Create", "Read", "Update"}},
      {"resourceThreatIntel", "in ", {"Create", "Update", "Delete"}},
      {"resourceThreatIntel", " in ", {"Read"}},
      {"resourceCustomDeny", "in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceCustomRule", "in ", {"Create", "Read", "Update", "Delete"}},
      {"resourceCustomRuleAction", "in ", {"Create", "Read", "Update", "Delete"}},
  };
  for (const auto& type : types) {
    // For example " in " + "resourceEval" + "Create" gives " in resourceEvalCreate", the form that
    // the first group of the expression captures.
    for (const std::string& callback : type.callbacks) expected.insert(type.first + type.name + callback);
  }
  std::set<std::string> seen;
  for (const auto& [first, loggers] : first_lines) seen.insert(first);
  // The sets must be equal, so a callback that logs without being listed fails the test just like
  // one that is silent.
  EXPECT_EQ(seen, expected);
  // This callback's logger is spelled with a small "g" while its message has a capital one; the
  // check holds both spellings, and that no other logger wrote the line.
  EXPECT_EQ(first_lines["in resourceEvalGroupDelete"], std::set<std::string>{"resourceEvalgroupDelete"});
}

}  // namespace
}  // namespace orbisk::test
