// The templates that print a table: a row for each key, with the function that writes the record's cells.
#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/api_endpoint.h"
#include "apiclient/appsec/bypass_network_list.h"
#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/custom_deny.h"
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/export_firewall.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/ip_geo.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/security_policy.h"
#include "apiclient/appsec/siem.h"
#include "apiclient/appsec/waf_mode.h"
#include "providers/appsec/common/template_rows.h"

namespace orbisk::appsec_provider::templates {
namespace {

using namespace appsec;
using Text = Result<std::string>;

// Writes the whole list into a single cell, so the parts are set apart by spaces and braces, never
// by the "|" that Cells puts between cells. Two conditions come out as "[{...} {...}]" and an
// empty list as "[]", the same form that Print gives an empty vector.
std::string Exclusions(const std::vector<ExcludeCondition>& conditions) {
  std::string out = "[";
  for (size_t i = 0; i < conditions.size(); ++i) {
    const ExcludeCondition& c = conditions[i];
    // The eight values are written without their names, so their order is all that tells a reader
    // which is which. The brackets round the conditional matter: without them the sum would belong
    // to its second branch, and every condition after the first would print as a bare " {".
    out += (i ? " {" : "{") + c.Type + " " + Print(c.PositiveMatch) + " " + c.Header + " " + Print(c.Value) + " " +
           c.Name + " " + Print(c.ValueCase) + " " + Print(c.ValueWildcard) + " " + Print(c.UseHeaders) + "}";
  }
  return out + "]";
}

// Unlike Print for a list, this puts no brackets round the items and leaves a space after every
// one, the last included: "css" and "js" give "css js ", and an empty list gives an empty string.
std::string Extensions(const std::vector<std::string>& extensions) {
  std::string out;
  for (const std::string& extension : extensions) out += extension + " ";
  return out;
}

// "True" and "False" cells of a rule's or an attack group's conditions and exceptions.
template <class T>
std::string Flags(const std::optional<T>& ce, bool conditions, bool exception, bool advanced) {
  // Builds up to three cells, already joined with "|", in the fixed order conditions, exception,
  // advanced exceptions. The caller's three switches must match the columns in its title. With the
  // first two on and a record that holds only an exception, the result is "False|True".
  std::string out;
  // An empty `out` means that no cell has been written yet. The test holds because each cell is
  // "True" or "False" and so never empty. These words are capitalised by TrueFalse, while a flag
  // passed to Cells prints as "true" or "false".
  auto add = [&](bool flag) { out += (out.empty() ? "" : "|") + TrueFalse(flag); };
  // Lets the function compile for a record type that has no Conditions member. For such a type the
  // whole block drops out, so passing true for `conditions` would add no cell and the later cells
  // would move one column to the left.
  if constexpr (requires { ce->Conditions; }) {
    // `ce` is tested first because the later operands dereference it. An absent record, an absent
    // list and an empty list all give "False"; only a list with at least one entry gives "True".
    if (conditions) add(ce && ce->Conditions && !ce->Conditions->empty());
  }
  // Presence alone decides here: an exception record with nothing filled in still counts as
  // "True", unlike an empty list of conditions. An absent `ce` gives "False", so the cell is
  // written either way and the column count holds.
  if (exception) add(ce && ce->Exception.has_value());
  if (advanced) add(ce && ce->AdvancedExceptionsList.has_value());
  return out;
}

// Dereferences `h` without a test, so the caller must first make sure that it holds a value, as
// the logging row does with Need. The type and the list share one cell, in the form "type [a b]".
std::string Header(const std::optional<AdvancedSettingsCustomHeaders>& h) { return h->Type + " " + Print(h->Values); }

// Gives four cells whatever the record holds. A missing threshold becomes the word "null" in each
// of its cells and does not fail the rendering: action "alert" with no slow rate and a timeout of
// 20 gives "alert|null|null|20".
Text SlowPostCells(const GetSlowPostProtectionSettingResponse& r) {
  // The rate and the period come from the same optional, so they are either both printed or both
  // "null". The test has to come before each `->`, since reading through an empty optional is
  // undefined.
  const std::string rate = r.SlowRateThreshold ? Print(r.SlowRateThreshold->Rate) : "null";
  const std::string period = r.SlowRateThreshold ? Print(r.SlowRateThreshold->Period) : "null";
  const std::string timeout = r.DurationThreshold ? Print(r.DurationThreshold->Timeout) : "null";
  return Cells(r.Action, rate, period, timeout);
}

}  // namespace

// Builds a new vector on each call. Titles and cells are matched by position only, so a column
// added to a title needs a cell at the same place in its function. The type given to Tabular must
// be the type of the record that is passed at run time, because Tabular casts a `const void*` to
// it with no check. Keys and titles are views of string literals, which last as long as the
// program.
std::vector<Row> TableRows() {
  return {
      Tabular<GetAdvancedSettingsAttackPayloadLoggingResponse>(
          "advancedSettingsAttackPayloadLoggingDS", "", "Enabled|Request Body|Response Body",
          [](const auto& r) -> Text { return Cells(r.Enabled, r.RequestBody.Type, r.ResponseBody.Type); }),
      Tabular<GetAdvancedSettingsLoggingResponse>(
          "advancedSettingsLoggingDS", "", "Allow Sampling|Cookies|Custom Headers|Standard Headers",
          [](const auto& r) -> Text {
            // These three checks must stay ahead of the return below, which dereferences all three
            // records. TRY leaves the function with the error from Need at the first one that is
            // absent, so no partly filled row is written.
            TRY(Need(r.Cookies));
            TRY(Need(r.CustomHeaders));
            TRY(Need(r.StandardHeaders));
            // The cookies cell is put together here in the same form as the two that Header
            // writes, for example "exclude [a b]", so a change to one form needs a change to the
            // other.
            return Cells(r.AllowSampling, r.Cookies->Type + " " + Print(r.Cookies->Values), Header(r.CustomHeaders),
                         Header(r.StandardHeaders));
          }),
      Tabular<GetAdvancedSettingsEvasivePathMatchResponse>(
          "advancedSettingsEvasivePathMatchDS", "", "Enable Path Match",
          [](const auto& r) -> Text { return Cells(r.EnablePathMatch); }),
      Tabular<AdvancedSettingsPIILearningResponse>("advancedSettingsPIILearningDS", "", "Enable PII Learning",
                                                   [](const auto& r) -> Text { return Cells(r.EnablePIILearning); }),
      Tabular<GetAdvancedSettingsPrefetchResponse>(
          "advancedSettingsPrefetchDS", "", "Enable App Layer|All Extension|Enable Rate Controls|Extensions",
          [](const auto& r) -> Text {
            // The extensions go through the helper and not through Print, so the last cell has no
            // brackets and ends in a space, as in "true|false|true|css js ". With no extensions
            // the row ends right after the last bar.
            return Cells(r.EnableAppLayer, r.AllExtensions, r.EnableRateControls, Extensions(r.Extensions));
          }),
      Tabular<GetAdvancedSettingsPragmaResponse>(
          "advancedSettingsPragmaHeaderDS", "Pragma header excluded conditions",
          "Action|Condition Operator|Exclude Conditions",
          [](const auto& r) -> Text { return Cells(r.Action, r.ConditionOperator, Exclusions(r.ExcludeCondition)); }),
      Tabular<GetAdvancedSettingsRequestBodyResponse>(
          "advancedSettingsRequestBodyDS", "", "Request Body Inspection Limit",
          [](const auto& r) -> Text { return Cells(r.RequestBodyInspectionLimitInKB); }),
      Tabular<GetApiHostnameCoverageMatchTargetsResponse>(
          "apiHostnameCoverageMatchTargetsDS", "", "Hostnames|Target ID|Type",
          [](const auto& r) {
            // Rows puts a comma between elements and Cells a bar between values, so two targets
            // become one text of the form "a|1|x,b|2|x". An empty list gives an empty string,
            // which is a success and not an error.
            return Rows(r.MatchTargets.WebsiteTargets,
                        [](const auto& t) { return Cells(t.Hostnames, t.TargetID, t.Type); });
          }),
      Tabular<GetApiHostnameCoverageOverlappingResponse>(
          "apiHostnameCoverageoverLappingDS", "", "ID|Name|Version|Contract ID|Contract Name",
          [](const auto& r) {
            return Rows(r.OverLappingList, [](const auto& o) {
              return Cells(o.ConfigID, o.ConfigName, o.ConfigVersion, o.ContractID, o.ContractName);
            });
          }),
      Tabular<GetApiEndpointsResponse>(
          "apiEndpointsDS", "", "ID|Endpoint Name",
          [](const auto& r) { return Rows(r.APIEndpoints, [](const auto& e) { return Cells(e.ID, e.Name); }); }),
      Tabular<GetApiEndpointsResponse>(
          "policyApiEndpointsDS", "", "ID|Endpoint Name",
          [](const auto& r) { return Rows(r.APIEndpoints, [](const auto& e) { return Cells(e.ID, e.Name); }); }),
      // An entry that no configuration covers is listed with empty configuration cells rather than emptying the table.
      Tabular<GetApiHostnameCoverageResponse>(
          "apiHostnameCoverageDS", "", "Config ID|Config Name|Version|Status|Has Match Target|Hostname",
          [](const auto& r) {
            return Rows(r.HostnameCoverage, [](const auto& h) {
              // Three empty cells keep the row at six columns: status "S", a match target and host
              // "h" give "|||S|true|h". The literals rely on the `const char*` overload of Print.
              // Without it a pointer would convert to bool in preference to string_view, and the
              // cells would read "true".
              if (!h.Configuration) return Cells("", "", "", h.Status, h.HasMatchTarget, h.Hostname);
              const auto& c = *h.Configuration;
              return Cells(c.ID, c.Name, c.Version, h.Status, h.HasMatchTarget, h.Hostname);
            });
          }),
      Tabular<GetApiRequestConstraintsResponse>(
          "apiRequestConstraintsDS", "", "ID|Action",
          [](const auto& r) { return Rows(r.APIEndpoints, [](const auto& e) { return Cells(e.ID, e.Action); }); }),
      Tabular<GetConfigurationsResponse>(
          "configuration", "Configurations",
          "Config_id|Name|Latest_version|Version_active_in_staging|Version_active_in_production",
          [](const auto& r) {
            return Rows(r.Configurations, [](const auto& c) {
              return Cells(c.ID, c.Name, c.LatestVersion, c.StagingVersion, c.ProductionVersion);
            });
          }),
      Tabular<GetConfigurationVersionsResponse>(
          "configurationVersion", "ConfigurationVersion", "Version Number|Staging Status|Production Status",
          [](const auto& r) {
            return Rows(r.VersionList,
                        [](const auto& v) { return Cells(v.Version, v.Staging.Status, v.Production.Status); });
          }),
      Tabular<GetContractsGroupsResponse>("contractsgroupsDS", "", "ContractID|GroupID|Name",
                                          [](const auto& r) {
                                            return Rows(r.ContractGroups, [](const auto& g) {
                                              return Cells(g.ContractID, g.GroupID, g.DisplayName);
                                            });
                                          }),
      Tabular<GetFailoverHostnamesResponse>(
          "failoverHostnamesDS", "", "Hostname",
          [](const auto& r) { return Rows(r.HostnameList, [](const auto& h) { return Cells(h.Hostname); }); }),
      Tabular<GetVantelBypassNetworkListsResponse>(
          "bypassNetworkListsDS", "", "Network List|ID",
          [](const auto& r) { return Rows(r.NetworkLists, [](const auto& n) { return Cells(n.Name, n.ID); }); }),
      Tabular<GetPenaltyBoxResponse>("penaltyBoxDS", "", "PenaltyBoxProtection|Action",
                                     [](const auto& r) -> Text { return Cells(r.PenaltyBoxProtection, r.Action); }),
      Tabular<GetPenaltyBoxResponse>("evalPenaltyBoxDS", "EvaluationPenaltyBoxDS", "PenaltyBoxProtection|Action",
                                     [](const auto& r) -> Text { return Cells(r.PenaltyBoxProtection, r.Action); }),
      Tabular<GetSelectableHostnamesResponse>(
          "selectableHostsDS", "", "Hostname|ConfigIDInProduction|ConfigNameInProduction",
          [](const auto& r) {
            return Rows(r.AvailableSet, [](const auto& h) {
              return Cells(h.Hostname, Dash(h.ConfigIDInProduction), h.ConfigNameInProduction);
            });
          }),
      Tabular<GetSelectedHostnamesResponse>(
          "selectedHostsDS", "", "Hostnames",
          [](const auto& r) { return Rows(r.HostnameList, [](const auto& h) { return Cells(h.Hostname); }); }),
      Tabular<GetSiemSettingsResponse>(
          "siemsettingsDS", "", "Enable For All Policies|Enable Siem|Enabled Crawlgate Siem Events|Siem Definition ID",
          [](const auto& r) -> Text {
            // The same record also serves siempoliciesDS, which prints one row for each policy ID.
            // This row gives the settings alone, as a single line.
            return Cells(r.EnableForAllPolicies, r.EnableSiem, r.EnabledCrawlgateSiemEvents, r.SiemDefinitionID);
          }),
      Tabular<GetSiemSettingsResponse>(
          "siempoliciesDS", "", "FirewallPolicyIds",
          [](const auto& r) { return Rows(r.FirewallPolicyIds, [](const auto& id) { return Cells(id); }); }),
      Tabular<GetSiemDefinitionsResponse>(
          "siemDefinitionsDS", "", "ID|Name",
          [](const auto& r) { return Rows(r.SiemDefinitions, [](const auto& s) { return Cells(s.ID, s.Name); }); }),
      Tabular<std::vector<MatchTargetOutputText>>(
          "matchTargetDS", "websiteMatchTarget", "ID|PolicyID|Type",
          [](const auto& r) { return Rows(r, [](const auto& t) { return Cells(t.TargetID, t.PolicyID, t.Type); }); }),
      Tabular<GetReputationAnalysisResponse>(
          "reputationAnalysisDS", "", "forwardToHTTPHeader|forwardSharedIPToHTTPHeaderAndSIEM",
          [](const auto& r) -> Text { return Cells(r.ForwardToHTTPHeader, r.ForwardSharedIPToHTTPHeaderAndSIEM); }),
      Tabular<GetReputationProfilesResponse>(
          "reputationProfilesDS", "", "ID|Name(Title)",
          [](const auto& r) { return Rows(r.ReputationProfiles, [](const auto& p) { return Cells(p.ID, p.Name); }); }),
      Tabular<GetReputationProfileActionsResponse>("reputationProfilesActions", "", "ID|Action",
                                                   [](const auto& r) {
                                                     return Rows(r.ReputationProfiles, [](const auto& p) {
                                                       // The action cell starts with a space, so ID 5 with
                                                       // action "alert" prints as "5| alert". The space is
                                                       // part of the rendered text, and removing it changes
                                                       // the output.
                                                       return Cells(p.ID, " " + p.Action);
                                                     });
                                                   }),
      Tabular<GetCustomDenyListResponse>(
          "customDenyDS", "", "ID|Name",
          [](const auto& r) { return Rows(r.CustomDenyList, [](const auto& c) { return Cells(c.ID, c.Name); }); }),
      Tabular<GetCustomRuleActionsResponse>(
          "customRuleAction", "", "ID|Name|Action",
          [](const auto& r) {
            // The record is itself treated as the list of actions, with no member in between; the
            // cast names the vector type that Rows expects. The name cell ends in a space: rule 7,
            // name "bots" and action "deny" give "7|bots |deny".
            return Rows(static_cast<const std::vector<GetCustomRuleActionResponse>&>(r),
                        [](const auto& a) { return Cells(a.RuleID, a.Name + " ", a.Action); });
          }),
      Tabular<GetRatePolicyActionsResponse>("ratePolicyActions", "", "ID|Ipv4Action|Ipv6Action",
                                            [](const auto& r) {
                                              return Rows(r.RatePolicyActions, [](const auto& a) {
                                                // Only the IPv4 action gets a leading space; the
                                                // IPv6 action is printed as it is. Policy 3 with
                                                // "alert" and "deny" gives "3| alert|deny".
                                                return Cells(a.ID, " " + a.Ipv4Action, a.Ipv6Action);
                                              });
                                            }),
      Tabular<GetRulesResponse>("RulesWithConditionExceptionDS", "", "ID|Action|Conditions|Exceptions",
                                [](const auto& r) {
                                  return Rows(r.Rules, [](const auto& a) {
                                    // Flags returns its cells already joined but with no bar in
                                    // front, so the "|" here is needed to keep the action and the
                                    // first flag apart. Rule 9 with action "deny", one condition
                                    // and no exception gives "9|deny|True|False".
                                    return Cells(a.ID, a.Action) + "|" + Flags(a.ConditionException, true, true, false);
                                  });
                                }),
      Tabular<GetEvalRulesResponse>("RulesWithConditionExceptionDS", "", "ID|Action|Conditions|Exceptions",
                                    [](const auto& r) {
                                      // This row has the same key and title as the one before it
                                      // and differs in its record type, so the key alone does not
                                      // pick out a row. The cells of the two need to stay alike,
                                      // since both stand under the same column names.
                                      return Rows(r.Rules, [](const auto& a) {
                                        return Cells(a.ID, a.Action) + "|" +
                                               Flags(a.ConditionException, true, true, false);
                                      });
                                    }),
      Tabular<GetRulesResponse>("QVERulesWithConditionExceptionDS", "",
                                "ID|Action|Conditions|Exceptions|Advanced Exceptions",
                                [](const auto& r) {
                                  return Rows(r.Rules, [](const auto& a) {
                                    // The last switch is on here, which adds the fifth cell that
                                    // this title calls for. Otherwise the cells are those of
                                    // RulesWithConditionExceptionDS, which takes the same record
                                    // type under another key.
                                    return Cells(a.ID, a.Action) + "|" + Flags(a.ConditionException, true, true, true);
                                  });
                                }),
      Tabular<GetSecurityPoliciesResponse>("securityPoliciesDS", "", "ID|Name",
                                           [](const auto& r) {
                                             return Rows(r.Policies,
                                                         [](const auto& p) { return Cells(p.PolicyID, p.PolicyName); });
                                           }),
      Tabular<GetSlowPostProtectionSettingsResponse>(
          "slowPostDS", "slowPost",
          "Action|SLOW_RATE_THRESHOLD RATE|SLOW_RATE_THRESHOLD PERIOD|DURATION_THRESHOLD TIMEOUT",
          [](const auto& r) { return SlowPostCells(r); }),
      Tabular<GetWAFModeResponse>("wafModesDS", "wafMode", "Current|Mode|Eval",
                                  [](const auto& r) -> Text { return Cells(r.Current, r.Mode, r.Eval); }),
      Tabular<GetVersionNotesResponse>("versionNotesDS", "", "Version Notes",
                                       [](const auto& r) -> Text { return Cells(r.Notes); }),
      Tabular<GetAttackGroupsResponse>("AttackGroupDS", "AttackGroup", "GroupID|Action|Exceptions|Advanced Exceptions",
                                       [](const auto& r) {
                                         return Rows(r.AttackGroups, [](const auto& g) {
                                           // The title has no Conditions column, so the first
                                           // switch is off and Flags adds two cells: group "G"
                                           // with action "deny" and only advanced exceptions gives
                                           // "G|deny|False|True".
                                           return Cells(g.Group, g.Action) + "|" +
                                                  Flags(g.ConditionException, false, true, true);
                                         });
                                       }),
      Tabular<GetAttackGroupsResponse>("EvalGroupDS", "EvalGroup", "GroupID|Action|Exceptions|Advanced Exceptions",
                                       [](const auto& r) {
                                         return Rows(r.AttackGroups, [](const auto& g) {
                                           // Same record type and same cells as AttackGroupDS;
                                           // only the key and the name differ. A change to the
                                           // columns of one usually has to be made in both.
                                           return Cells(g.Group, g.Action) + "|" +
                                                  Flags(g.ConditionException, false, true, true);
                                         });
                                       }),
      Tabular<PolicyProtectionsResponse>(
          "protections", "Security Policy Protections",
          "APIConstraints|ApplicationLayerControls|CrawlgateControls|MalwareControls|NetworkLayerControls|"
          "RateControls|ReputationControls|SlowPostControls",
          [](const auto& r) -> Text {
            // Eight cells for eight column names, in the same order. The title above is two
            // adjacent literals that the compiler joins, and the bar at the end of the first keeps
            // NetworkLayerControls and RateControls apart.
            return Cells(r.ApplyAPIConstraints, r.ApplyApplicationLayerControls, r.ApplyCrawlgateControls,
                         r.ApplyMalwareControls, r.ApplyNetworkLayerControls, r.ApplyRateControls,
                         r.ApplyReputationControls, r.ApplySlowPostControls);
          }),
      Tabular<GetRuleUpgradeResponse>("RuleUpgradeDetails", "", "ZRSToEvalUpdates|EvalToEvalUpdates|ZRSToLatestUpdates",
                                      [](const auto& r) { return MarshalRuleUpgradeDetails(r); }),
      Tabular<std::vector<vantelSelectedHostnamesOutputText>>(
          "VantelSelectedHostsDS", "", "SecurityPolicyID|Hostname|Status",
          [](const auto& r) { return Rows(r, [](const auto& h) { return Cells(h.PolicyID, h.Hostname, h.Status); }); }),
      Tabular<GetThreatIntelResponse>("threatIntelDS", "", "Threat Intelligence",
                                      [](const auto& r) -> Text { return Cells(r.ThreatIntel); }),
      Tabular<GetEvalResponse>("EvalDS", "evalDS", "Current|Eval Status|Evaluation Mode|Mode",
                               [](const auto& r) -> Text { return Cells(r.Current, r.Eval, r.Evaluating, r.Mode); }),
      Tabular<GetMalwareContentTypesResponse>(
          "malwareContentTypesDS", "", "Malware Content Types",
          [](const auto& r) { return Rows(r.ContentTypes, [](const auto& c) { return Cells(c); }); }),
      Tabular<MalwarePoliciesResponse>("malwarePolicies", "", "MalwarePolicyID|Name",
                                       [](const auto& r) {
                                         return Rows(r.MalwarePolicies,
                                                     [](const auto& p) { return Cells(p.MalwarePolicyID, p.Name); });
                                       }),
      Tabular<MalwarePolicyResponse>("malwarePolicy", "", "MalwarePolicyID|Name|AllowListID|BlockListID|LogFilename",
                                     [](const auto& p) -> Text {
                                       // One policy makes one row, so Cells is called directly,
                                       // without Rows. Cells takes any printable values in any
                                       // order, so swapping the allow and block list IDs would
                                       // still compile and only show up under the wrong heading.
                                       return Cells(p.MalwarePolicyID, p.Name, p.AllowListID, p.BlockListID,
                                                    p.LogFilename);
                                     }),
      Tabular<GetMalwarePolicyActionsResponse>("malwarePolicyActions", "", "ID|Action|UnscannedAction",
                                               [](const auto& r) {
                                                 return Rows(r.MalwarePolicyActions, [](const auto& a) {
                                                   // As in the other action tables, the first action
                                                   // has a leading space and the one after it has none:
                                                   // "4| alert|deny".
                                                   return Cells(a.MalwarePolicyID, " " + a.Action, a.UnscannedAction);
                                                 });
                                               }),
      Tabular<GetIPGeoResponse>("IPGeoDS", "IP/Geo Firewall", "Block",
                                [](const auto& r) -> Text { return Cells(r.Block); }),
      Tabular<GetCustomRulesResponse>(
          "customRules", "", "ID|Name",
          [](const auto& r) { return Rows(r.CustomRules, [](const auto& c) { return Cells(c.ID, c.Name); }); }),
      Tabular<GetRatePoliciesResponse>("ratePolicies", "", "ID|Policy Name",
                                       [](const auto& r) {
                                         // The ID is read from the policy itself but the name from
                                         // its nested Definition.
                                         return Rows(r.RatePolicies,
                                                     [](const auto& p) { return Cells(p.ID, p.Definition.Name); });
                                       }),
      Tabular<ExportWebApplicationFirewall>(
          "RulesDS", "", "ID|Action",
          [](const auto& r) { return Rows(r.RuleActions, [](const auto& a) { return Cells(a.ID, a.Action); }); }),
  };
}

}  // namespace orbisk::appsec_provider::templates
