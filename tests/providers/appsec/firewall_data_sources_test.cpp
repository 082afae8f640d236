// The thirteen data sources of a policy's firewall, read through Terraform over a version that holds no entry, one,
// or several.
#include <functional>

#include "tests/providers/appsec/rules_fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Every data source, some of them twice: all entries, and one asked for.
constexpr char kReads[] = R"(
  locals {
    policy = { config_id = 12345, security_policy_id = "ab12_67890" }
  }
  data "orbisk_appsec_attack_groups" "all" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_attack_groups" "sql" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    attack_group       = "SQL"
  }
  data "orbisk_appsec_eval_groups" "all" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_eval_groups" "sql" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    attack_group       = "SQL"
  }
  data "orbisk_appsec_eval_rules" "all" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_eval_rules" "one" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    rule_id            = 1001
  }
  data "orbisk_appsec_rules" "all" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_rules" "one" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    rule_id            = 1001
  }
  data "orbisk_appsec_eval" "it" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_eval_penalty_box" "it" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_waf_mode" "it" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_threat_intel" "it" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_rule_upgrade_details" "it" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_custom_rule_actions" "all" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_custom_rule_actions" "one" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    custom_rule_id     = 43
  }
  data "orbisk_appsec_tuning_recommendations" "policy" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
  }
  data "orbisk_appsec_tuning_recommendations" "group" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    attack_group       = "SQL"
  }
  data "orbisk_appsec_tuning_recommendations" "rule" {
    config_id          = local.policy.config_id
    security_policy_id = local.policy.security_policy_id
    rule_id            = 1001
    ruleset_type       = "evaluation"
  }
  data "orbisk_appsec_custom_rules" "all" {
    config_id = local.policy.config_id
  }
  data "orbisk_appsec_custom_rules" "one" {
    config_id      = local.policy.config_id
    custom_rule_id = 43
  }
  data "orbisk_appsec_custom_deny" "all" {
    config_id = local.policy.config_id
  }
  data "orbisk_appsec_custom_deny" "none" {
    config_id      = local.policy.config_id
    custom_deny_id = "999"
  }
)";

const json kGroupException = json::parse(R"({"exception": {"specificHeaderCookieParamXmlOrJsonNames":
    [{"names": ["a<b"], "selector": "ARGS", "unknown": 1}]}})");
// Here the exception comes before the conditions, while the expected text, rule_exception, has the
// conditions first. The test compares texts, so the order of the output is checked as well as its
// content.
const json kRuleException = json::parse(R"({"exception": {"anyHeaderCookieOrParam": ["REQUEST_COOKIES"]},
    "conditions": [{"type": "ipMatch", "ips": ["10.0.0.1"], "positiveMatch": true}]})");

// What the version holds: so many rules and groups of each kind, custom denies and custom rules.
void Hold(AppsecRules& rules, int entries) {
  // The reference writes straight into the fixture's state, so what is set below is what the next
  // read finds. The groups, rules, mode and threat intel are replaced at each call, but custom
  // denies and custom rules are only added. The cases must therefore run from fewer entries to
  // more: 3 entries followed by 0 would still find denies 700 and 701.
  json& firewall = rules.Firewall(kFirst, 1, kPolicy);
  // Three names of each sort, so entries may be at most 3: a fourth would index past the end of
  // these vectors.
  const std::vector<std::string> groups = {"SQL", "XSS", "CMD"}, numbers = {"1001", "1002", "1003"};
  for (const char* kind : {"rules", "evalRules", "attackGroups", "evalGroups"}) {
    // The suffix decides how entries are keyed: "evalGroups" takes SQL, XSS, CMD, while
    // "evalRules" takes 1001, 1002, 1003.
    const auto& names = std::string(kind).ends_with("Groups") ? groups : numbers;
    // A fresh object, even for no entries, so that a kind holds {} and not what an earlier case
    // left in it.
    json kept = json::object();
    // Entries are copies out of the catalogue. With entries = 1 the kind "rules" holds just 1001,
    // and with 3 it holds 1001 to 1003.
    for (int i = 0; i < entries; ++i) kept[names[i]] = rules.Catalogue[kind][names[i]];
    firewall[kind] = kept;
  }
  // The guard matters because a subscript creates a missing key: without it, a version meant to be
  // empty would gain the group SQL and the rule 1001. Just these two kinds get a document, so with
  // one entry rules.all and eval_groups.all are expected to show a condition_exception of "null".
  if (entries > 0) {
    firewall["attackGroups"]["SQL"]["conditionException"] = kGroupException;
    firewall["evalRules"]["1001"]["conditionException"] = kRuleException;
  }
  // The denies belong to a version of the configuration, whereas the custom rules further down are
  // kept by configuration alone.
  json& denies = rules.CustomDenies(kFirst, 1);
  // Two denies at most: 1 entry gives 700 and 3 entries give 700 and 701. No count yields 999,
  // which custom_deny.none asks for, so that read finds nothing in each case.
  for (int i = 0; i < entries && i < 2; ++i) {
    denies[std::to_string(700 + i)] = {
        {"id", 700 + i}, {"name", "page " + std::to_string(i)}, {"parameters", {{{"name", "a"}, {"value", "b"}}}}};
  }
  // One entry gives rule 42 and three give rules 42 and 43. The reads named "one" ask for 43, so
  // they find nothing while there is one entry and "rule 1" when there are several.
  for (int i = 0; i < entries && i < 2; ++i) {
    rules.CustomRules[kFirst][42 + i] = {
        {"name", "rule " + std::to_string(i)}, {"version", 1}, {"conditions", json::array()}};
  }
  // The member "eval" is present just when there are several entries. With 1 entry the data source
  // has to turn its absence into an empty eval_status; with 3 it gives "enabled".
  firewall["mode"] = entries > 1 ? json::parse(R"({"current": "ZRS_2.1", "mode": "QVE_MANUAL", "eval": "enabled"})")
                                 : json::parse(R"({"current": "ZRS_2.1", "mode": "ZRS"})");
  // Both values occur over the cases: "off" for 0 entries and "on" for 1 and 3.
  firewall["threatIntel"] = entries > 0 ? "on" : "off";
  // The recommendations are the same whatever the number of entries. They have three parts, for
  // the policy, by group name and by rule number, matching the three forms of the data source that
  // kReads declares.
  rules.Recommendations = json::parse(R"({
    "policy": {"ruleRecommendations": [{"ruleId": 1001, "description": "often wrong"}]},
    "attackGroups": {"SQL": {"group": "SQL", "description": "too strict"}},
    "rules": {"1001": {"ruleId": 1001, "evidences": [{"hostEvidences": ["www.example.com"]}]}}})");
}

// One state of the version and what the reads must make of it. Addresses leave out
// "data.orbisk_appsec_", which the test puts in front. A list that a case does not name is empty
// and checks nothing.
struct Case {
  int entries;
  // Members that each data source has, by address.
  std::vector<std::pair<std::string, json>> members;
  // Attributes that a data source leaves unset.
  std::vector<std::pair<std::string, std::string>> unset;
  // Texts that its output shows, and that it does not.
  std::vector<std::pair<std::string, std::string>> shows;
  std::vector<std::pair<std::string, std::string>> hides;
};

class AppsecFirewallDataSources : public AppsecRulesTest {};

// The data sources are read in one Terraform working state, case after case, so an attribute set
// for one entry must also go back to unset when there are several. For instance,
// attack_group_action of attack_groups.all is "deny" with 1 entry and null with 3.
TEST_F(AppsecFirewallDataSources, ReadNoEntryOneOrSeveral) {
  const std::string group_exception =
      R"({"exception":{"specificHeaderCookieParamXmlOrJsonNames":[{"names":["a\u003cb"],"selector":"ARGS"}]}})";
  // Conditions first, then the exception, and within a condition type, ips, positiveMatch. It is
  // used both alone, as condition_exception, and inside the json of eval_rules.all.
  const std::string rule_exception = R"({"conditions":[{"type":"ipMatch","ips":["10.0.0.1"],"positiveMatch":true}],)"
                                     R"("exception":{"anyHeaderCookieOrParam":["REQUEST_COOKIES"]}})";
  // Reads of a whole list fill the single-entry attributes only when there is exactly one entry.
  // How "nothing" looks differs by data source, and the cases keep the forms apart: with no
  // entries attack_groups.all has the json "{}" while rules.all has none; a whole list of custom
  // rules is [] while one that asks for a rule not held is null. The ID of custom_deny.all is "-"
  // for no denies, and "700", that of the first, for one or two.
  const Case cases[] = {
      {.entries = 0,
       .members = {{"attack_groups.all", {{"id", "12345"}, {"json", "{}"}}},
                   {"attack_groups.sql", {{"json", "{}"}}},
                   {"custom_rules.all", {{"id", "12345"}, {"json", R"({"customRules":[]})"}}},
                   {"custom_deny.all", {{"id", "-"}, {"json", R"({"customDenyList":[]})"}}},  // No ID.
                   {"custom_deny.none", {{"json", R"({"customDenyList":null})"}}},
                   {"threat_intel.it", {{"threat_intel", "off"}, {"json", R"({"threatIntel":"off"})"}}},
                   {"eval_penalty_box.it", {{"action", "alert"}, {"enabled", false}}}},
       .unset = {{"attack_groups.all", "attack_group_action"},
                 {"attack_groups.all", "condition_exception"},
                 {"eval_groups.all", "json"},
                 {"eval_rules.all", "json"},
                 {"rules.all", "json"},
                 {"rules.one", "rule_action"}},
       .hides = {{"attack_groups.all", "SQL"}, {"rules.all", "ADVANCED EXCEPTIONS"}}},
      {.entries = 1,
       .members =
           {{"attack_groups.all",
             {{"attack_group_action", "deny"},
              {"condition_exception", group_exception},
              {"json", R"({"attackGroupActions":[{"group":"SQL","action":"deny","conditionException":)" +
                           group_exception + "}]}"}}},
            {"eval_groups.all", {{"attack_group_action", "deny"}, {"condition_exception", "null"}}},
            {"eval_rules.all",
             {{"eval_rule_action", "alert"},
              {"condition_exception", rule_exception},
              {"json",
               R"({"evalRuleActions":[{"id":1001,"action":"alert","conditionException":)" + rule_exception + "}]}"}}},
            {"rules.all", {{"rule_action", "alert"}, {"condition_exception", "null"}}},
            {"rules.one",
             {{"id", "12345"},
              {"rule_action", "alert"},
              {"json", R"({"ruleActions":[{"id":1001,"action":"alert"}]})"}}},
            {"custom_deny.all", {{"id", "700"}}},
            {"custom_rules.one", {{"json", R"({"customRules":null})"}}},
            {"waf_mode.it",
             {{"mode", "ZRS"}, {"current_ruleset", "ZRS_2.1"}, {"eval_status", ""}, {"eval_ruleset", ""}}},
            {"threat_intel.it", {{"threat_intel", "on"}}},
            {"tuning_recommendations.group",
             {{"id", "12345"}, {"json", R"({"description":"too strict","group":"SQL"})"}}},
            {"tuning_recommendations.rule",
             {{"json", R"({"evidences":[{"hostEvidences":["www.example.com"]}],"ruleId":1001})"}}},
            {"tuning_recommendations.policy",
             {{"json",
               R"({"ruleRecommendations":[{"description":"often wrong","ruleId":1001}],)"
               R"("evaluationPeriodStart":"0001-01-01T00:00:00Z","evaluationPeriodEnd":"0001-01-01T00:00:00Z"})"}}}},
       .shows = {{"attack_groups.all", "SQL"},
                 {"custom_rule_actions.all", "rule 0"},
                 {"eval_penalty_box.it", "alert"},
                 {"threat_intel.it", "on"},
                 {"custom_deny.all", "page 0"},
                 {"rules.all", "1001"},
                 {"waf_mode.it", "ZRS_2.1"}},
       .hides = {{"rules.all", "ADVANCED EXCEPTIONS"}}},
      {.entries = 3,
       .members =
           {{"attack_groups.sql", {{"attack_group_action", "deny"}, {"condition_exception", group_exception}}},
            {"eval_groups.sql", {{"attack_group_action", "deny"}, {"condition_exception", "null"}}},
            {"eval_rules.one", {{"eval_rule_action", "alert"}, {"condition_exception", rule_exception}}},
            {"rules.one", {{"rule_action", "alert"}}},
            {"custom_deny.all", {{"id", "700"}}},
            {"custom_rules.one",
             {{"json",
               R"({"customRules":[{"id":43,"link":"/appsec/v1/configs/12345/custom-rules/43","name":"rule 1","status":"unused","version":1}]})"}}},
            {"waf_mode.it", {{"mode", "QVE_MANUAL"}, {"eval_status", "enabled"}}},
            {"rule_upgrade_details.it",
             {{"json", R"({"current":"ZRS_2.1","latest":"ZRS_2.2","ZRSToLatestUpdates":)"
                       R"({"newRules":[{"id":1004,"title":"New \u003crule\u003e \u0026 more"}]}})"}}}},
       .unset = {{"attack_groups.all", "attack_group_action"},
                 {"eval_groups.all", "json"},
                 {"eval_groups.all", "condition_exception"},
                 {"eval_rules.all", "eval_rule_action"},
                 {"rules.all", "json"},
                 {"rules.all", "rule_action"}},
       .shows = {{"attack_groups.all", "XSS"},
                 {"rules.all", "ADVANCED EXCEPTIONS"},
                 {"rules.one", "ADVANCED EXCEPTIONS"},
                 {"custom_rules.all", "rule 1"},
                 {"custom_rule_actions.one", "rule 1"},
                 {"custom_deny.all", "page 1"},
                 {"eval.it", "enabled"}},
       .hides = {{"custom_rule_actions.one", "rule 0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    // The version has to be filled before the apply, since the apply is what reads it.
    Hold(rules, c.entries);
    // The same configuration serves each case, so a difference between two cases comes from what
    // the version holds.
    ApplyOnly(kReads);
    const auto state = [&](const std::string& address) { return State("data.orbisk_appsec_" + address); };
    // The address is printed with a failure because one case checks many data sources and the
    // trace gives only the number of entries.
    for (const auto& [address, members] : c.members) EXPECT_THAT(state(address), HasMembers(members)) << address;
    // Null is what counts as unset. An empty string or "{}" would fail here, which is how
    // rules.all without a json is told from attack_groups.all with "{}".
    for (const auto& [address, key] : c.unset) EXPECT_TRUE(state(address)[key].is_null()) << address << " " << key;
    for (const auto& [address, text] : c.shows) {
      // The text must also begin with a line break, so that the table starts on a line of its own.
      // Taking the value as a string throws if output_text is null, so a data source named here
      // has to have the attribute.
      EXPECT_THAT(state(address)["output_text"].get<std::string>(), AllOf(HasSubstr(text), testing::StartsWith("\n")))
          << address;
    }
    for (const auto& [address, text] : c.hides) {
      // "rule 0" is hidden from custom_rule_actions.one with three entries because that read asked
      // for 43, which is "rule 1": it shows that the filter reaches the table and not just the
      // attributes.
      EXPECT_THAT(state(address)["output_text"].get<std::string>(), Not(HasSubstr(text))) << address;
    }
    // These show a table border whatever the number of entries, so an empty result still gives a
    // table and not an empty text. That includes custom_deny.none, whose deny never exists here.
    for (const char* address : {"attack_groups.sql", "eval_groups.all", "eval_rules.all", "rules.all", "eval.it",
                                "eval_penalty_box.it", "waf_mode.it", "threat_intel.it", "rule_upgrade_details.it",
                                "custom_rule_actions.all", "custom_rules.all", "custom_deny.none"}) {
      EXPECT_THAT(state(address)["output_text"].get<std::string>(), testing::StartsWith("\n+---")) << address;
      // Wrapped in a string_view because comparing two char pointers would compare addresses, not
      // characters. The ID of a deny that was not found is left out of the check on IDs.
      if (std::string_view(address) != "custom_deny.none") {
        EXPECT_EQ(state(address)["id"], "12345") << address;
      }
    }
    // The ID is the configuration's number, not that of the rule asked for, which is 1001.
    EXPECT_EQ(state("tuning_recommendations.rule")["id"], "12345");
  }
  // The pattern has no query, yet the request found carries one, and the check below looks for it
  // in the target.
  const auto asked = sandbox.Requests(
      "GET /appsec/v1/configs/12345/versions/1/security-policies/ab12_67890/recommendations/rules/1001");
  // This one must stop the test, because back() on an empty list is undefined behaviour.
  ASSERT_FALSE(asked.empty());
  // The ruleset_type "evaluation" has no visible effect on the recommendations returned here, so
  // the request is the place to see that it was passed on.
  EXPECT_THAT(asked.back().Target, HasSubstr("type=evaluation"));
}

}  // namespace
}  // namespace orbisk::test
