// The templates over a configuration's export: its tables, and the Terraform blocks of each type that it holds.
#include <set>

#include "apiclient/appsec/export.h"
#include "providers/appsec/common/export_writer.h"
#include "providers/appsec/common/template_rows.h"

namespace orbisk::appsec_provider::templates {
namespace {

using namespace appsec;
using Export = GetExportConfigurationResponse;
using Text = Result<std::string>;

template <class T>
const std::vector<T>& All(const std::optional<std::vector<T>>& list) {
  static const std::vector<T> none;
  return list ? *list : none;
}

std::string Suffix(size_t index) { return index == 0 ? "" : "_" + std::to_string(index); }

// A block of one configuration, or of one of its policies.
struct Blocks {
  std::string out;
  std::string config;

  explicit Blocks(const Export& e) : config(std::to_string(e.ConfigID)) {}

  BlockWriter Config(std::string_view type, std::string_view name, std::string_view import_id) {
    return BlockWriter(out, type, name, import_id, config);
  }
  BlockWriter Policy(std::string_view type, std::string_view name, std::string_view policy,
                     std::string_view more = "") {
    std::string import_id = config + ":" + std::string(policy);
    if (!more.empty()) import_id += ":" + std::string(more);
    return BlockWriter(out, type, name, import_id, config, policy);
  }
};

Row Terraform(std::string_view key, std::string_view title, std::function<Text(const Export&)> write) {
  return {key, "", "TERRAFORM", title, typeid(Export), [write](const void* data) {
            return write(*static_cast<const Export*>(data));
          }};
}

template <class F>
Row Each(std::string_view key, std::string_view title, F write) {
  return Terraform(key, title, [write](const Export& e) -> Text {
    Blocks blocks(e);
    TRY(write(e, blocks));
    return std::move(blocks.out);
  });
}

// A settings block of the configuration, then one per policy that overrides it.
template <class Overrides>
Text Overridden(const Export& e, Blocks& b, std::string_view type, std::string_view attribute,
                std::string_view override_name, std::string_view config_json, Overrides overrides) {
  b.Config(type, type, b.config).Heredoc(attribute, config_json);
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    if (const auto json = overrides(policies[i])) {
      b.Policy(type, std::string(override_name) + Suffix(i), policies[i].ID).Heredoc(attribute, *json);
    }
  }
  return std::string();
}

template <class T>
std::optional<std::string> MarshalOf(const std::optional<T>& value) {
  return value ? std::optional(Marshal(*value)) : std::nullopt;
}

// The rule actions of a policy's firewall, or of its evaluation.
template <class Actions>
Status RuleBlocks(Blocks& b, std::string_view type, std::string_view prefix, const ExportSecurityPolicy& p,
                  const Actions& actions) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto& a = actions[i];
    auto block = b.Policy(type, std::string(prefix) + p.ID + Suffix(i), p.ID, std::to_string(a.ID));
    block.Bare("rule_id", std::to_string(a.ID)).Quoted("rule_action", a.Action);
    const bool any = (a.Conditions && !a.Conditions->empty()) || a.Exception || a.AdvancedExceptionsList;
    if (any) block.Heredoc("condition_exception", TRY(MarshalConditionException(a)));
  }
  return {};
}

template <class Actions>
Status GroupBlocks(Blocks& b, std::string_view type, std::string_view prefix, const ExportSecurityPolicy& p,
                   const Actions& actions) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto& a = actions[i];
    auto block = b.Policy(type, std::string(prefix) + p.ID + Suffix(i), p.ID, a.Group);
    block.Quoted("attack_group", a.Group).Quoted("attack_group_action", a.Action);
    if (a.AdvancedExceptionsList || a.Exception)
      block.Heredoc("condition_exception", TRY(MarshalConditionException(a)));
  }
  return {};
}

std::vector<std::string> NetworkLists(const std::optional<appsec::IPGeoNetworkLists>& lists) {
  return lists->NetworkList;
}

}  // namespace

std::vector<Row> ExportRows() {
  return {
      Tabular<Export>("attackGroups", "", "ID|Name|Type|Ruleset Version ID",
                      [](const Export& e) -> Text {
                        std::string out;
                        for (const auto& set : All(e.Rulesets)) {
                          for (const auto& g : set.AttackGroups) {
                            out +=
                                (out.empty() ? "" : ",") + Cells(g.Group, g.GroupName, set.Type, set.RulesetVersionID);
                          }
                        }
                        return out;
                      }),
      Tabular<Export>("customDenyList", "", "ID|Name",
                      [](const Export& e) -> Text {
                        TRY(Need(e.CustomDenyList));
                        return Rows(*e.CustomDenyList, [](const auto& c) { return Cells(c.ID, c.Name); });
                      }),
      Tabular<Export>("customRuleActions", "", "ID|Action",
                      [](const Export& e) -> Text {
                        std::string out;
                        for (const auto& p : All(e.SecurityPolicies)) {
                          for (const auto& a : p.CustomRuleActions)
                            out += (out.empty() ? "" : ",") + Cells(a.ID, a.Action);
                        }
                        return out;
                      }),
      Tabular<Export>("matchTargets", "", "ID|PolicyID|Type",
                      [](const Export& e) -> Text {
                        std::string out;
                        for (const auto& t : All(e.MatchTargets.WebsiteTargets)) {
                          out += (out.empty() ? "" : ",") + Cells(t.ID, t.SecurityPolicy.PolicyID, t.Type);
                        }
                        for (const auto& t : e.MatchTargets.APITargets) {
                          out += (out.empty() ? "" : ",") + Cells(t.ID, t.SecurityPolicy.PolicyID, t.Type);
                        }
                        return out;
                      }),
      Tabular<Export>("reputationProfiles", "", "ID|Name (Title)",
                      [](const Export& e) {
                        return Rows(e.ReputationProfiles, [](const auto& p) { return Cells(p.ID, p.Name); });
                      }),
      Tabular<Export>("rules", "", "ID|Name (Title)|Type|Ruleset Version ID",
                      [](const Export& e) -> Text {
                        std::string out;
                        for (const auto& set : All(e.Rulesets)) {
                          for (const auto& r : All(set.Rules)) {
                            const std::string title =
                                Replace(",", "", Replace("|", " ", TRY(Substring(0, 100, r.Title))));
                            out += (out.empty() ? "" : ",") + Cells(r.ID, title, set.Type, set.RulesetVersionID);
                          }
                        }
                        return out;
                      }),
      Tabular<Export>(
          "securityPolicies", "", "ID|Name",
          [](const Export& e) { return Rows(e.SecurityPolicies, [](const auto& p) { return Cells(p.ID, p.Name); }); }),
      Tabular<Export>("selectableHosts", "", "Hostname",
                      [](const Export& e) { return Rows(e.SelectableHosts, [](const auto& h) { return Cells(h); }); }),
      Tabular<Export>("selectedHosts", "", "Hostnames",
                      [](const Export& e) { return Rows(e.SelectedHosts, [](const auto& h) { return Cells(h); }); }),
      Tabular<Export>("slowPost", "",
                      "Action|SLOW_RATE_THRESHOLD RATE|SLOW_RATE_THRESHOLD PERIOD|DURATION_THRESHOLD TIMEOUT",
                      [](const Export& e) {
                        return Rows(e.SecurityPolicies, [](const auto& p) -> Text {
                          const auto* s = TRY(Need(p.SlowPost));
                          const auto* rate = TRY(Need(s->SlowRateThreshold));
                          const auto* duration = TRY(Need(s->DurationThreshold));
                          return Cells(s->Action, rate->Rate, rate->Period, duration->Timeout);
                        });
                      }),
      Tabular<Export>(
          "customRules", "", "ID|Name",
          [](const Export& e) { return Rows(e.CustomRules, [](const auto& c) { return Cells(c.ID, c.Name); }); }),
      Tabular<Export>(
          "ratePolicies", "", "ID|Policy Name",
          [](const Export& e) { return Rows(e.RatePolicies, [](const auto& p) { return Cells(p.ID, p.Name); }); }),

      Each("AdvancedSettingsAttackPayloadLogging.tf", "AdvancedSettingsAttackPayloadLogging",
           [](const Export& e, Blocks& b) -> Text {
             const auto* options = TRY(Need(e.AdvancedOptions));
             return Overridden(e, b, "orbisk_appsec_advanced_settings_attack_payload_logging", "attack_payload_logging",
                               "orbisk_appsec_advanced_settings_attack_payload_logging_override",
                               Marshal(options->AttackPayloadLogging),
                               [](const auto& p) { return MarshalOf(p.AttackPayloadLoggingOverrides); });
           }),
      Each("AdvancedSettingsLogging.tf", "AdvancedSettingsLogging",
           [](const Export& e, Blocks& b) -> Text {
             const auto* options = TRY(Need(e.AdvancedOptions));
             return Overridden(e, b, "orbisk_appsec_advanced_settings_logging", "logging",
                               "orbisk_appsec_advanced_settings_logging_override", Marshal(options->Logging),
                               [](const auto& p) { return MarshalOf(p.LoggingOverrides); });
           }),
      Each("AdvancedSettingsEvasivePathMatch.tf", "AdvancedSettingsEvasivePathMatch",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               if (!policies[i].EvasivePathMatch) continue;
               b.Policy("orbisk_appsec_advanced_settings_evasive_path_match",
                        "orbisk_appsec_advanced_settings_evasive_path_match_policy" + Suffix(i), policies[i].ID)
                   .Bare("enable_path_match", Print(policies[i].EvasivePathMatch->EnablePathMatch));
             }
             return std::string();
           }),
      Each("AdvancedSettingsPragmaHeader.tf", "AdvancedSettingsPragmaHeader",
           [](const Export& e, Blocks& b) -> Text {
             const auto* options = TRY(Need(e.AdvancedOptions));
             return Overridden(e, b, "orbisk_appsec_advanced_settings_pragma_header", "pragma_header",
                               "pragma_header_policy", Marshal(options->PragmaHeader),
                               [](const auto& p) { return MarshalOf(p.PragmaHeader); });
           }),
      Each("AdvancedSettingsPrefetch.tf", "AdvancedSettingsPrefetch",
           [](const Export& e, Blocks& b) -> Text {
             const auto& prefetch = TRY(Need(e.AdvancedOptions))->Prefetch;
             b.Config("orbisk_appsec_advanced_settings_prefetch", "orbisk_appsec_advanced_settings_prefetch", b.config)
                 .Bare("enable_app_layer", Print(prefetch.EnableAppLayer))
                 .Bare("all_extensions", Print(prefetch.AllExtensions))
                 .Bare("enable_rate_controls", Print(prefetch.EnableRateControls))
                 .List("extensions", prefetch.Extensions);
             return std::string();
           }),
      // The limit is a word or a number; quoted, both are valid.
      Each("AdvancedSettingsRequestBody.tf", "AdvancedSettingsRequestBody",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               if (!policies[i].RequestBody) continue;
               b.Policy("orbisk_appsec_advanced_settings_request_body",
                        "orbisk_appsec_advanced_settings_request_body_policy" + Suffix(i), policies[i].ID)
                   .Quoted("request_body_inspection_limit", policies[i].RequestBody->RequestBodyInspectionLimitInKB);
             }
             return std::string();
           }),
      // Two policies may override one endpoint: a name already written takes the policy's ID as well.
      Each("ApiRequestConstraints.tf", "ApiRequestConstraints",
           [](const Export& e, Blocks& b) -> Text {
             constexpr std::string_view kType = "orbisk_appsec_api_request_constraints";
             std::set<std::string> written;
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               const auto& p = policies[i];
               if (!p.APIRequestConstraints) continue;
               if (!p.APIRequestConstraints->Action.empty()) {
                 b.Policy(kType, "api_request_constraints_" + p.ID + Suffix(i), p.ID)
                     .Quoted("action", p.APIRequestConstraints->Action);
               }
               const auto& endpoints = p.APIRequestConstraints->APIEndpoints;
               for (size_t j = 0; j < endpoints.size(); ++j) {
                 const std::string id = std::to_string(endpoints[j].ID);
                 std::string name = "api_request_constraints_override_" + id + Suffix(j);
                 if (!written.insert(name).second) {
                   name = "api_request_constraints_override_" + p.ID + "_" + id + Suffix(j);
                   written.insert(name);
                 }
                 b.Policy(kType, name, p.ID, id).Quoted("api_endpoint_id", id).Quoted("action", endpoints[j].Action);
               }
             }
             return std::string();
           }),
      Each("CustomDeny.tf", "CustomDeny",
           [](const Export& e, Blocks& b) -> Text {
             const auto& list = *TRY(Need(e.CustomDenyList));
             for (size_t i = 0; i < list.size(); ++i) {
               b.Config("orbisk_appsec_custom_deny", "orbisk_appsec_custom_deny" + Suffix(i),
                        b.config + ":" + list[i].ID)
                   .Heredoc("custom_deny", TRY(JsonWithoutID(list[i])));
             }
             return std::string();
           }),
      Each("CustomRule.tf", "CustomRule",
           [](const Export& e, Blocks& b) -> Text {
             const auto& list = All(e.CustomRules);
             for (size_t i = 0; i < list.size(); ++i) {
               b.Config("orbisk_appsec_custom_rule", "orbisk_appsec_custom_rule" + Suffix(i),
                        b.config + ":" + std::to_string(list[i].ID))
                   .Heredoc("custom_rule", TRY(MarshalWithoutID(list[i])));
             }
             return std::string();
           }),
      Each("CustomRuleAction.tf", "CustomRuleAction",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               for (size_t i = 0; i < p.CustomRuleActions.size(); ++i) {
                 const auto& a = p.CustomRuleActions[i];
                 b.Policy("orbisk_appsec_custom_rule_action", "orbisk_appsec_custom_rule_action_" + p.ID + Suffix(i),
                          p.ID, std::to_string(a.ID))
                     .Bare("custom_rule_id", std::to_string(a.ID))
                     .Quoted("custom_rule_action", a.Action);
               }
             }
             return std::string();
           }),
      Each("MatchTarget.tf", "MatchTarget",
           [](const Export& e, Blocks& b) -> Text {
             auto write = [&](const auto& targets) -> Status {
               for (size_t i = 0; i < targets.size(); ++i) {
                 const std::string id = std::to_string(targets[i].ID);
                 b.Config("orbisk_appsec_match_target", "orbisk_appsec_match_target_" + id + Suffix(i),
                          b.config + ":" + id)
                     .Heredoc("match_target", TRY(MarshalWithoutID(targets[i])));
               }
               return {};
             };
             TRY(write(All(e.MatchTargets.WebsiteTargets)));
             TRY(write(e.MatchTargets.APITargets));
             return std::string();
           }),
      Each("PenaltyBox.tf", "PenaltyBox",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               const auto& p = policies[i];
               if (!p.PenaltyBox) continue;
               b.Policy("orbisk_appsec_penalty_box", "orbisk_appsec_penalty_box_" + p.ID + Suffix(i), p.ID)
                   .Quoted("penalty_box_protection", Print(p.PenaltyBox->PenaltyBoxProtection))
                   .Quoted("penalty_box_action", p.PenaltyBox->Action);
             }
             return std::string();
           }),
      Each("RatePolicy.tf", "RatePolicy",
           [](const Export& e, Blocks& b) -> Text {
             const auto& list = All(e.RatePolicies);
             for (size_t i = 0; i < list.size(); ++i) {
               b.Config("orbisk_appsec_rate_policy", "orbisk_appsec_rate_policy" + Suffix(i),
                        b.config + ":" + std::to_string(list[i].ID))
                   .Heredoc("rate_policy", TRY(MarshalWithoutID(list[i])));
             }
             return std::string();
           }),
      Each("RatePolicyAction.tf", "RatePolicyAction",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               const auto& actions = All(p.RatePolicyActions);
               for (size_t i = 0; i < actions.size(); ++i) {
                 const std::string id = std::to_string(actions[i].ID);
                 b.Policy("orbisk_appsec_rate_policy_action", "orbisk_appsec_rate_policy_action_" + p.ID + Suffix(i),
                          p.ID, id)
                     .Bare("rate_policy_id", id)
                     .Quoted("ipv4_action", actions[i].Ipv4Action)
                     .Quoted("ipv6_action", actions[i].Ipv6Action);
               }
             }
             return std::string();
           }),
      Each("ReputationProfile.tf", "ReputationProfile",
           [](const Export& e, Blocks& b) -> Text {
             const auto& list = All(e.ReputationProfiles);
             for (size_t i = 0; i < list.size(); ++i) {
               b.Config("orbisk_appsec_reputation_profile", "orbisk_appsec_reputation_profile" + Suffix(i),
                        b.config + ":" + std::to_string(list[i].ID))
                   .Heredoc("reputation_profile", TRY(MarshalWithoutID(list[i])));
             }
             return std::string();
           }),
      Each("ReputationProfileAction.tf", "ReputationProfileAction",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               const auto& actions = All(p.ClientReputation.ReputationProfileActions);
               for (size_t i = 0; i < actions.size(); ++i) {
                 const std::string id = std::to_string(actions[i].ID);
                 b.Policy("orbisk_appsec_reputation_profile_action",
                          "orbisk_appsec_reputation_profile_action_" + p.ID + Suffix(i), p.ID, id)
                     .Bare("reputation_profile_id", id)
                     .Quoted("action", actions[i].Action);
               }
             }
             return std::string();
           }),
      Each("Rule.tf", "Rule",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               TRY(RuleBlocks(b, "orbisk_appsec_rule", "orbisk_appsec_rule_", p, p.WebApplicationFirewall.RuleActions));
             }
             return std::string();
           }),
      Each("EvalRule.tf", "EvalRule",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               if (!p.WebApplicationFirewall.Evaluation) continue;
               TRY(RuleBlocks(b, "orbisk_appsec_eval_rule", "orbisk_appsec_eval_rule_", p,
                              p.WebApplicationFirewall.Evaluation->RuleActions));
             }
             return std::string();
           }),
      Each("AttackGroup.tf", "AttackGroup",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               TRY(GroupBlocks(b, "orbisk_appsec_attack_group", "orbisk_appsec_attack_group_", p,
                               p.WebApplicationFirewall.AttackGroupActions));
             }
             return std::string();
           }),
      Each("EvalGroup.tf", "EvaluationGroup",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               if (!p.WebApplicationFirewall.Evaluation) continue;
               TRY(GroupBlocks(b, "orbisk_appsec_eval_group", "orbisk_appsec_eval_group_", p,
                               p.WebApplicationFirewall.Evaluation->AttackGroupActions));
             }
             return std::string();
           }),
      Each("EvalPenaltyBox.tf", "EvaluationPenaltyBox",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               const auto& p = policies[i];
               if (!p.EvaluationPenaltyBox) continue;
               b.Policy("orbisk_appsec_eval_penalty_box", "orbisk_appsec_eval_penalty_box_" + p.ID + Suffix(i), p.ID)
                   .Bare("penalty_box_protection", Print(p.EvaluationPenaltyBox->PenaltyBoxProtection))
                   .Quoted("penalty_box_action", p.EvaluationPenaltyBox->Action);
             }
             return std::string();
           }),
      Each("ThreatIntel.tf", "ThreatIntel",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               b.Policy("orbisk_appsec_threat_intel", "threat_intel" + Suffix(i), policies[i].ID)
                   .Quoted("threat_intel", policies[i].WebApplicationFirewall.ThreatIntel);
             }
             return std::string();
           }),
      Each("SecurityPolicy.tf", "SecurityPolicy",
           [](const Export& e, Blocks& b) -> Text {
             const auto& policies = All(e.SecurityPolicies);
             for (size_t i = 0; i < policies.size(); ++i) {
               b.Config("orbisk_appsec_security_policy", "orbisk_appsec_security_policy" + Suffix(i),
                        b.config + ":" + policies[i].ID)
                   .Quoted("security_policy_name", policies[i].Name)
                   .Quoted("security_policy_prefix", SplitPrefix("_", policies[i].ID)["_0"])
                   .Bare("default_settings", "true");
             }
             return std::string();
           }),
      Each("SelectedHostname.tf", "SelectedHostname",
           [](const Export& e, Blocks& b) -> Text {
             b.Config("orbisk_appsec_selected_hostnames", "orbisk_appsec_selected_hostname", b.config)
                 .Quoted("mode", "REPLACE")
                 .List("hostnames", All(e.SelectedHosts));
             return std::string();
           }),
      Each("SiemSettings.tf", "SiemSettings",
           [](const Export& e, Blocks& b) -> Text {
             const auto* siem = TRY(Need(e.Siem));
             b.Config("orbisk_appsec_siem_settings", "siem_settings", b.config)
                 .Bare("enable_siem", Print(siem->EnableSiem))
                 .Bare("enable_for_all_policies", Print(siem->EnableForAllPolicies))
                 .Bare("enable_crawlgate_siem", Print(siem->EnabledCrawlgateSiemEvents))
                 .Bare("siem_id", Print(siem->SiemDefinitionID))
                 .List("security_policy_ids", siem->FirewallPolicyIds);
             return std::string();
           }),
      Each("SlowPost.tf", "SlowPost",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               if (!p.SlowPost) continue;
               auto block = b.Policy("orbisk_appsec_slow_post", "orbisk_appsec_slow_post_" + p.ID, p.ID);
               block.Quoted("slow_rate_action", p.SlowPost->Action);
               if (const auto& rate = p.SlowPost->SlowRateThreshold) {
                 block.Bare("slow_rate_threshold_rate", Print(rate->Rate))
                     .Bare("slow_rate_threshold_period", Print(rate->Period));
               }
               if (const auto& duration = p.SlowPost->DurationThreshold) {
                 block.Bare("duration_threshold_timeout", Print(duration->Timeout));
               }
             }
             return std::string();
           }),
      Each("IPGeoFirewall.tf", "IPGeoFirewall",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& p : All(e.SecurityPolicies)) {
               const auto* firewall = TRY(Need(p.IPGeoFirewall));
               const auto* geo = TRY(Need(firewall->GeoControls));
               const auto* ip = TRY(Need(firewall->IPControls));
               TRY(Need(geo->BlockedIPNetworkLists));
               TRY(Need(ip->BlockedIPNetworkLists));
               TRY(Need(ip->AllowedIPNetworkLists));
               b.Policy("orbisk_appsec_ip_geo", "orbisk_appsec_ip_geo_" + p.ID, p.ID)
                   .Quoted("mode", firewall->Block == "blockSpecificIPGeo" ? "block" : "allow")
                   .List("geo_network_lists", NetworkLists(geo->BlockedIPNetworkLists))
                   .List("ip_network_lists", NetworkLists(ip->BlockedIPNetworkLists))
                   .List("exception_ip_network_lists", NetworkLists(ip->AllowedIPNetworkLists));
             }
             return std::string();
           }),
      Each("VantelSelectedHostnames.tf", "VantelSelectedHostnames",
           [](const Export& e, Blocks& b) -> Text {
             for (const auto& entry : collectVantelHostnameInfo(e)) {
               b.Config("orbisk_appsec_vantel_selected_hostnames", "vantel_selected_hostnames_" + entry.ID,
                        b.config + ":" + entry.ID)
                   .Quoted("security_policy_id", entry.ID)
                   .List("protected_hosts", entry.ProtectedHosts)
                   .List("evaluated_hosts", entry.EvalHosts);
               b.out += "\n";
             }
             return std::string();
           }),
  };
}

}  // namespace orbisk::appsec_provider::templates
