// What a policy's firewall holds in a version: the actions and the conditions and exceptions of its rules and attack
// groups, in production and under evaluation, its WAF mode, evaluation, threat intelligence and evaluation penalty
// box, and its actions for the custom rules; beside them, the version's custom deny actions. They live in the
// version's record, so a clone copies them and an active version refuses to change them. Custom rules belong to the
// configuration, outside its versions.
//
// A policy's firewall starts as a copy of `Catalogue`. The platform gives a custom deny's parameters back sorted by
// name, and a document's keys in its own order.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/appsec/policies.h"
#include "tests/support/sandbox/settings_store.h"

namespace orbisk::test {

class AppsecRules {
 public:
  static constexpr int kFirstCustomRuleID = 42;
  static constexpr int kFirstCustomDenyID = 622900;

  AppsecRules(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies);

  // Each of "rules", "evalRules", "attackGroups" and "evalGroups" by ID or name, {"action", "conditionException"};
  // "mode" as the platform gives it; "threatIntel"; "evalPenaltyBox"; "customRuleActions" by rule; "upgrades", the
  // upgrade requests received; "evals", the evaluation steps received; "upgradeDetails", as the platform gives them.
  json Catalogue;

  // A rule of the catalogue, in production and under evaluation, with this action.
  void AddRule(int64_t rule_id, const std::string& action);
  // A custom rule of the configuration, and a custom deny action of the version, under these IDs, as if someone else
  // had made them.
  void AddCustomRule(int config_id, int64_t rule_id, json rule);
  void AddCustomDeny(int config_id, int version, int64_t deny_id, const json& deny);
  // What the platform recommends for an attack group of any policy.
  void AddRecommendation(const std::string& group, const json& recommendation);

  // The policy's firewall in that version, made from the catalogue on first use.
  json& Firewall(int config_id, int version, const std::string& policy);
  json& CustomDenies(int config_id, int version);  // By ID, as the platform gives them.

  // By configuration, then by ID: the rule as stored, and its status where a test sets one.
  std::map<int, std::map<int64_t, json>> CustomRules;

  // Recommendations, as the platform gives them: the policy's, and those of one group or rule by name or number.
  json Recommendations = json::object();

 private:
  void RouteActions(Sandbox& sandbox);
  void RouteSettings(Sandbox& sandbox);
  void RouteCustomDenies(Sandbox& sandbox);
  void RouteCustomRules(Sandbox& sandbox);
  void RouteRecommendations(Sandbox& sandbox);

  json& Firewall(const Request& request, bool writable);
  std::string CustomRuleStatus(int config_id, int64_t rule);
  json StoreDeny(json body, const std::string& id);
  json StoreRule(int config_id, int64_t id, int version, json body);

  Appsec& appsec_;
  AppsecPolicies& policies_;
  int64_t next_rule_ = kFirstCustomRuleID;
  int next_deny_ = kFirstCustomDenyID;
  SettingsStore settings_;  // The evaluation penalty box, in the firewall.
};

}  // namespace orbisk::test
