// The templates over a configuration's export: its tables, and the Terraform blocks of each type that it holds. Each
// template is a function here, and ExportRows lists them, a row for each.
#include <set>

#include "apiclient/appsec/export.h"
#include "apiclient/appsec/export_advanced_options.h"
#include "apiclient/appsec/export_security_policies.h"
#include "apiclient/appsec/ip_geo.h"
#include "providers/appsec/common/export_writer.h"
#include "providers/appsec/common/template_rows.h"

namespace orbisk::appsec_provider::templates {
namespace {

using namespace appsec;
using Export = GetExportConfigurationResponse;
using Text = Result<std::string>;

template <class T>
const std::vector<T>& All(const std::optional<std::vector<T>>& list) {
  // The shared empty list lets an absent list be looped over like an empty one, and being static
  // it outlives the returned reference. For a present list the reference points into the export.
  static const std::vector<T> none;
  return list ? *list : none;
}

// The first place has no suffix, so places 0, 1 and 2 give "", "_1" and "_2". Callers pass the
// place in the whole list, so entries they skip leave gaps in the numbers.
std::string Suffix(size_t index) { return index == 0 ? "" : "_" + std::to_string(index); }

// Adds a row to a table's rows.
void Append(std::string& rows, const std::string& cells) { rows += (rows.empty() ? "" : ",") + cells; }

// A block of one configuration, or of one of its policies.
struct Blocks {
  // Every block of one render is added to this text, in the order the template writes them.
  std::string out;
  std::string config;

  explicit Blocks(const Export& e) : config(std::to_string(e.ConfigID)) {}

  // For objects of the configuration. The caller gives the whole import ID: the configuration's ID
  // alone for a setting, or with ":" and the object's ID behind it.
  BlockWriter Config(std::string_view type, std::string_view name, std::string_view import_id) {
    return BlockWriter(out, type, name, import_id, config);
  }
  BlockWriter Policy(std::string_view type, std::string_view name, std::string_view policy,
                     std::string_view more = "") {
    // Configuration 12, policy "ab_1" and object 7 give "12:ab_1:7"; without an object the ID ends
    // at the policy.
    std::string import_id = config + ":" + std::string(policy);
    if (!more.empty()) import_id += ":" + std::string(more);
    return BlockWriter(out, type, name, import_id, config, policy);
  }
};

// A template of Terraform blocks: `write` is Status(const Export&, Blocks&).
template <class F>
Row Terraform(std::string_view key, std::string_view title, F write) {
  // The empty name makes the key serve as the template's name. The title is only described, not
  // printed, since RenderErased passes Terraform text on without a table.
  return {key, "", "TERRAFORM", title, typeid(Export), [write](const void* data) -> Text {
            // The cast holds because the row names Export as its type and RenderErased compares
            // that before it calls.
            const Export& e = *static_cast<const Export*>(data);
            Blocks blocks(e);
            // The text is handed over only after `write` succeeds, so a failure halfway drops the
            // blocks already written and no partial file is shown.
            TRY(write(e, blocks));
            return std::move(blocks.out);
          }};
}

// Keeps an absent setting apart from one whose JSON came out empty: the caller writes no block for
// the first, but does for the second.
template <class T>
std::optional<std::string> MarshalOf(const std::optional<T>& value) {
  return value ? std::optional(Marshal(*value)) : std::nullopt;
}

// The tables.

template <auto kList>
Text IdsAndNames(const Export& e) {
  // The list is a template argument, a pointer to a member of the export, so one function serves
  // every list whose objects have an ID and a name.
  return Rows(e.*kList, [](const auto& object) { return Cells(object.ID, object.Name); });
}

template <auto kList>
Text Hostnames(const Export& e) {
  return Rows(e.*kList, [](const auto& hostname) { return Cells(hostname); });
}

// Flattens the rulesets: each group is a row that repeats the type and version of its set. Without
// rulesets the rows are empty, which RenderTable shows as one blank row under the header.
Text AttackGroupTable(const Export& e) {
  std::string out;
  for (const auto& set : All(e.Rulesets)) {
    for (const auto& g : set.AttackGroups) Append(out, Cells(g.Group, g.GroupName, set.Type, set.RulesetVersionID));
  }
  return out;
}

Text CustomDenyTable(const Export& e) {
  // An absent list fails here and gives the empty text, unlike the tables that go through All,
  // which still print their header.
  TRY(Need(e.CustomDenyList));
  return Rows(*e.CustomDenyList, [](const auto& c) { return Cells(c.ID, c.Name); });
}

// The policy is not shown, so a rule that two policies act on appears twice, once with each
// action.
Text CustomRuleActionTable(const Export& e) {
  std::string out;
  for (const auto& p : All(e.SecurityPolicies)) {
    for (const auto& a : p.CustomRuleActions) Append(out, Cells(a.ID, a.Action));
  }
  return out;
}

// Website targets come first, then API targets, each in the export's order.
Text MatchTargetTable(const Export& e) {
  std::string out;
  for (const auto& t : All(e.MatchTargets.WebsiteTargets)) Append(out, Cells(t.ID, t.SecurityPolicy.PolicyID, t.Type));
  for (const auto& t : e.MatchTargets.APITargets) Append(out, Cells(t.ID, t.SecurityPolicy.PolicyID, t.Type));
  return out;
}

// A title, cut at 100 bytes, keeps neither the table's separators nor its row breaks.
Text RuleTable(const Export& e) {
  std::string out;
  for (const auto& set : All(e.Rulesets)) {
    for (const auto& r : All(set.Rules)) {
      // The cut comes first, so the 100 bytes are counted in the title as exported. Then "SQL,
      // a|b" becomes "SQL a b". Left in, the comma would start a new row and the bar a new cell. A
      // title under 100 bytes is kept whole, since Substring takes an end past the text as its
      // end.
      const std::string title = Replace(",", "", Replace("|", " ", TRY(Substring(0, 100, r.Title))));
      Append(out, Cells(r.ID, title, set.Type, set.RulesetVersionID));
    }
  }
  return out;
}

// The table needs every policy to have the setting and both thresholds; one missing part fails it
// as a whole. SlowPostBlocks, over the same data, leaves out what is missing instead.
Text SlowPostTable(const Export& e) {
  return Rows(e.SecurityPolicies, [](const auto& p) -> Text {
    const auto* s = TRY(Need(p.SlowPost));
    const auto* rate = TRY(Need(s->SlowRateThreshold));
    const auto* duration = TRY(Need(s->DurationThreshold));
    return Cells(s->Action, rate->Rate, rate->Period, duration->Timeout);
  });
}

// The blocks of the advanced settings.

// A settings block of the configuration, then one for each policy that overrides it.
template <class Setting, class Override>
auto Overridden(std::string_view type, std::string_view attribute, std::string_view override_name,
                Setting AdvancedOptionsexp::* setting, Override ExportSecurityPolicy::* overrides) {
  // The writer outlives this call, as the catalogue keeps it, so it copies its captures. The names
  // are copied as views only, so callers must pass text that lives as long as the catalogue, as
  // string literals do.
  return [=](const Export& e, Blocks& b) -> Status {
    const auto* options = TRY(Need(e.AdvancedOptions));
    // The configuration's block is written even when no policy overrides it, and its type doubles
    // as its name. Without advanced options the template fails before any policy is looked at.
    b.Config(type, type, b.config).Heredoc(attribute, Marshal(options->*setting));
    const auto& policies = All(e.SecurityPolicies);
    for (size_t i = 0; i < policies.size(); ++i) {
      if (const auto json = MarshalOf(policies[i].*overrides)) {
        // Overrides in the first and third policy are named with no suffix and with "_2": the
        // number is the policy's place, not a count of overrides.
        b.Policy(type, std::string(override_name) + Suffix(i), policies[i].ID).Heredoc(attribute, *json);
      }
    }
    return {};
  };
}

Status EvasivePathMatchBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    // Only policies with a setting of their own get a block. The configuration's advanced options
    // are not read, so their absence does not fail this template.
    if (!policies[i].EvasivePathMatch) continue;
    b.Policy("orbisk_appsec_advanced_settings_evasive_path_match",
             "orbisk_appsec_advanced_settings_evasive_path_match_policy" + Suffix(i), policies[i].ID)
        .Bare("enable_path_match", Print(policies[i].EvasivePathMatch->EnablePathMatch));
  }
  return {};
}

Status PrefetchBlocks(const Export& e, Blocks& b) {
  // Only the options as a whole may be absent, and that fails the template.
  const auto& prefetch = TRY(Need(e.AdvancedOptions))->Prefetch;
  b.Config("orbisk_appsec_advanced_settings_prefetch", "orbisk_appsec_advanced_settings_prefetch", b.config)
      .Bare("enable_app_layer", Print(prefetch.EnableAppLayer))
      .Bare("all_extensions", Print(prefetch.AllExtensions))
      .Bare("enable_rate_controls", Print(prefetch.EnableRateControls))
      .List("extensions", prefetch.Extensions);
  return {};
}

// The limit is a word or a number; quoted, both are valid.
Status RequestBodyBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    // A policy without the setting is passed over but still counts for the suffix of the next
    // ones.
    if (!policies[i].RequestBody) continue;
    b.Policy("orbisk_appsec_advanced_settings_request_body",
             "orbisk_appsec_advanced_settings_request_body_policy" + Suffix(i), policies[i].ID)
        .Quoted("request_body_inspection_limit", policies[i].RequestBody->RequestBodyInspectionLimitInKB);
  }
  return {};
}

// The blocks of the configuration's objects.

// A block for each object of a list, named by its place and imported by its ID, that holds the object without its ID.
template <class T>
auto Objects(std::string_view type, std::string_view attribute, std::optional<std::vector<T>> Export::* list) {
  // The name follows the place and the import ID the object: when an object is put in front of the
  // list, the names of all later blocks shift while their import IDs stay the same.
  return [=](const Export& e, Blocks& b) -> Status {
    const auto& objects = All(e.*list);
    for (size_t i = 0; i < objects.size(); ++i) {
      // The object's ID stands only in the import ID, since MarshalWithoutID takes it out of the
      // JSON. A failure there ends the template.
      b.Config(type, std::string(type) + Suffix(i), b.config + ":" + std::to_string(objects[i].ID))
          .Heredoc(attribute, TRY(MarshalWithoutID(objects[i])));
    }
    return {};
  };
}

// As Objects, but an absent list fails, and the object keeps <, > and & as they are.
Status CustomDenyBlocks(const Export& e, Blocks& b) {
  const auto& list = *TRY(Need(e.CustomDenyList));
  for (size_t i = 0; i < list.size(); ++i) {
    // These IDs are text already, so they are joined without conversion.
    b.Config("orbisk_appsec_custom_deny", "orbisk_appsec_custom_deny" + Suffix(i), b.config + ":" + list[i].ID)
        .Heredoc("custom_deny", TRY(JsonWithoutID(list[i])));
  }
  return {};
}

Status MatchTargetBlocks(const Export& e, Blocks& b) {
  // Generic because the two lists hold different types. The places start again at 0 for the second
  // list, and the target's ID in the name tells the blocks apart: website targets 11 and 12 and
  // API target 13 end in "_11", "_12_1" and "_13".
  auto write = [&](const auto& targets) -> Status {
    for (size_t i = 0; i < targets.size(); ++i) {
      const std::string id = std::to_string(targets[i].ID);
      b.Config("orbisk_appsec_match_target", "orbisk_appsec_match_target_" + id + Suffix(i), b.config + ":" + id)
          .Heredoc("match_target", TRY(MarshalWithoutID(targets[i])));
    }
    return {};
  };
  // A website target that fails to encode ends the template before the API targets.
  TRY(write(All(e.MatchTargets.WebsiteTargets)));
  return write(e.MatchTargets.APITargets);
}

Status SecurityPolicyBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    // The prefix is the policy ID up to its first "_", so "ab_123" gives "ab"; an ID without "_"
    // is its own prefix.
    b.Config("orbisk_appsec_security_policy", "orbisk_appsec_security_policy" + Suffix(i),
             b.config + ":" + policies[i].ID)
        .Quoted("security_policy_name", policies[i].Name)
        .Quoted("security_policy_prefix", SplitPrefix("_", policies[i].ID)["_0"])
        .Bare("default_settings", "true");
  }
  return {};
}

Status SelectedHostnameBlocks(const Export& e, Blocks& b) {
  // One block for the whole configuration. When the export has no selected hosts it is still
  // written, with an empty list.
  b.Config("orbisk_appsec_selected_hostnames", "orbisk_appsec_selected_hostname", b.config)
      .Quoted("mode", "REPLACE")
      .List("hostnames", All(e.SelectedHosts));
  return {};
}

Status SiemBlocks(const Export& e, Blocks& b) {
  // The settings are optional in the export; without them the template fails rather than writing a
  // block of defaults.
  const auto* siem = TRY(Need(e.Siem));
  b.Config("orbisk_appsec_siem_settings", "siem_settings", b.config)
      .Bare("enable_siem", Print(siem->EnableSiem))
      .Bare("enable_for_all_policies", Print(siem->EnableForAllPolicies))
      .Bare("enable_crawlgate_siem", Print(siem->EnabledCrawlgateSiemEvents))
      .Bare("siem_id", Print(siem->SiemDefinitionID))
      .List("security_policy_ids", siem->FirewallPolicyIds);
  return {};
}

Status VantelSelectedHostnameBlocks(const Export& e, Blocks& b) {
  // Each policy comes once and in a fixed order, so the policy ID alone makes the block's name
  // unique. A policy found in only one of the two sources has the other list empty.
  for (const auto& entry : collectVantelHostnameInfo(e)) {
    b.Config("orbisk_appsec_vantel_selected_hostnames", "vantel_selected_hostnames_" + entry.ID,
             b.config + ":" + entry.ID)
        .Quoted("security_policy_id", entry.ID)
        .List("protected_hosts", entry.ProtectedHosts)
        .List("evaluated_hosts", entry.EvalHosts);
    b.out += "\n";
  }
  return {};
}

// The blocks of each policy's actions and protections.

// Two policies may override one endpoint: a name already written takes the policy's ID as well.
Status ApiRequestConstraintBlocks(const Export& e, Blocks& b) {
  constexpr std::string_view kType = "orbisk_appsec_api_request_constraints";
  // Kept across all policies, because the override names do not contain the policy at first.
  std::set<std::string> written;
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    const auto& p = policies[i];
    if (!p.APIRequestConstraints) continue;
    // An empty action leaves out the policy's own block only; its endpoints are still written
    // below.
    if (!p.APIRequestConstraints->Action.empty()) {
      b.Policy(kType, "api_request_constraints_" + p.ID + Suffix(i), p.ID)
          .Quoted("action", p.APIRequestConstraints->Action);
    }
    const auto& endpoints = p.APIRequestConstraints->APIEndpoints;
    for (size_t j = 0; j < endpoints.size(); ++j) {
      const std::string id = std::to_string(endpoints[j].ID);
      std::string name = "api_request_constraints_override_" + id + Suffix(j);
      // If policies "p1" and "p2" both list endpoint 5 first, "p1" writes "..._override_5", the
      // insert fails for "p2", and its block becomes "..._override_p2_5". Terraform rejects two
      // resources of one type with the same name. At different places the suffix already tells
      // them apart.
      if (!written.insert(name).second) {
        name = "api_request_constraints_override_" + p.ID + "_" + id + Suffix(j);
        written.insert(name);
      }
      // The endpoint's ID is the third part of the import ID, behind the configuration and the
      // policy.
      b.Policy(kType, name, p.ID, id).Quoted("api_endpoint_id", id).Quoted("action", endpoints[j].Action);
    }
  }
  return {};
}

Status CustomRuleActionBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // The places start again in each policy, and the policy ID in the name keeps the blocks of
    // different policies apart.
    for (size_t i = 0; i < p.CustomRuleActions.size(); ++i) {
      const auto& a = p.CustomRuleActions[i];
      // The rule's ID goes into the import ID and, as a bare number, into the attribute.
      b.Policy("orbisk_appsec_custom_rule_action", "orbisk_appsec_custom_rule_action_" + p.ID + Suffix(i), p.ID,
               std::to_string(a.ID))
          .Bare("custom_rule_id", std::to_string(a.ID))
          .Quoted("custom_rule_action", a.Action);
    }
  }
  return {};
}

Status RatePolicyActionBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // The list is optional: a policy without rate policy actions adds no block and does not fail
    // the template.
    const auto& actions = All(p.RatePolicyActions);
    for (size_t i = 0; i < actions.size(); ++i) {
      const std::string id = std::to_string(actions[i].ID);
      b.Policy("orbisk_appsec_rate_policy_action", "orbisk_appsec_rate_policy_action_" + p.ID + Suffix(i), p.ID, id)
          .Bare("rate_policy_id", id)
          .Quoted("ipv4_action", actions[i].Ipv4Action)
          .Quoted("ipv6_action", actions[i].Ipv6Action);
    }
  }
  return {};
}

Status ReputationProfileActionBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // Reads the list inside the policy's client reputation; as with the rate policies, an absent
    // list adds nothing.
    const auto& actions = All(p.ClientReputation.ReputationProfileActions);
    for (size_t i = 0; i < actions.size(); ++i) {
      const std::string id = std::to_string(actions[i].ID);
      b.Policy("orbisk_appsec_reputation_profile_action", "orbisk_appsec_reputation_profile_action_" + p.ID + Suffix(i),
               p.ID, id)
          .Bare("reputation_profile_id", id)
          .Quoted("action", actions[i].Action);
    }
  }
  return {};
}

// The rule actions of a policy's firewall, or of its evaluation.
template <class Actions>
Status RuleBlocks(Blocks& b, std::string_view type, std::string_view prefix, const ExportSecurityPolicy& p,
                  const Actions& actions) {
  // `Actions` is a parameter so that the firewall's list and the evaluation's can share this code;
  // the caller picks the list, the resource type and the name prefix.
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto& a = actions[i];
    // Kept in a variable, because the last attribute depends on the rule.
    auto block = b.Policy(type, std::string(prefix) + p.ID + Suffix(i), p.ID, std::to_string(a.ID));
    block.Bare("rule_id", std::to_string(a.ID)).Quoted("rule_action", a.Action);
    // An empty list of conditions counts as none, while an exception counts as soon as it is
    // present. A rule with only an action thus gets no condition_exception at all, instead of an
    // empty object.
    const bool any = (a.Conditions && !a.Conditions->empty()) || a.Exception || a.AdvancedExceptionsList;
    if (any) block.Heredoc("condition_exception", TRY(MarshalConditionException(a)));
  }
  return {};
}

// The same for the attack groups.
template <class Actions>
Status GroupBlocks(Blocks& b, std::string_view type, std::string_view prefix, const ExportSecurityPolicy& p,
                   const Actions& actions) {
  // As RuleBlocks, but a group is identified by text, which is quoted and ends the import ID, and
  // only the two kinds of exception decide whether condition_exception is written.
  for (size_t i = 0; i < actions.size(); ++i) {
    const auto& a = actions[i];
    auto block = b.Policy(type, std::string(prefix) + p.ID + Suffix(i), p.ID, a.Group);
    block.Quoted("attack_group", a.Group).Quoted("attack_group_action", a.Action);
    if (a.AdvancedExceptionsList || a.Exception)
      block.Heredoc("condition_exception", TRY(MarshalConditionException(a)));
  }
  return {};
}

Status RuleActionBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // The second rule of policy "ab_1" is named "orbisk_appsec_rule_ab_1_1": the policy's ID, then
    // the place in its list.
    TRY(RuleBlocks(b, "orbisk_appsec_rule", "orbisk_appsec_rule_", p, p.WebApplicationFirewall.RuleActions));
  }
  return {};
}

Status EvalRuleBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // A policy without an evaluation is skipped; the check must stay ahead of the access to its
    // rule actions below.
    if (!p.WebApplicationFirewall.Evaluation) continue;
    TRY(RuleBlocks(b, "orbisk_appsec_eval_rule", "orbisk_appsec_eval_rule_", p,
                   p.WebApplicationFirewall.Evaluation->RuleActions));
  }
  return {};
}

// The firewall is a plain member of the policy, so no check is needed before its groups are read.
Status AttackGroupBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    TRY(GroupBlocks(b, "orbisk_appsec_attack_group", "orbisk_appsec_attack_group_", p,
                    p.WebApplicationFirewall.AttackGroupActions));
  }
  return {};
}

Status EvalGroupBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    // The same guard as in EvalRuleBlocks: the evaluation is optional and is dereferenced right
    // after.
    if (!p.WebApplicationFirewall.Evaluation) continue;
    TRY(GroupBlocks(b, "orbisk_appsec_eval_group", "orbisk_appsec_eval_group_", p,
                    p.WebApplicationFirewall.Evaluation->AttackGroupActions));
  }
  return {};
}

Status PenaltyBoxBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    const auto& p = policies[i];
    if (!p.PenaltyBox) continue;
    // The name has both the policy's ID and its place among all policies, so the third policy
    // "ab_3" ends in "_ab_3_2". The flag is written quoted here and bare for the evaluation;
    // Terraform converts a quoted "true" to a boolean.
    b.Policy("orbisk_appsec_penalty_box", "orbisk_appsec_penalty_box_" + p.ID + Suffix(i), p.ID)
        .Quoted("penalty_box_protection", Print(p.PenaltyBox->PenaltyBoxProtection))
        .Quoted("penalty_box_action", p.PenaltyBox->Action);
  }
  return {};
}

Status EvalPenaltyBoxBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    const auto& p = policies[i];
    // The evaluation's penalty box is separate from the policy's own, so a policy may appear in
    // this template, in PenaltyBoxBlocks, in both or in neither.
    if (!p.EvaluationPenaltyBox) continue;
    b.Policy("orbisk_appsec_eval_penalty_box", "orbisk_appsec_eval_penalty_box_" + p.ID + Suffix(i), p.ID)
        .Bare("penalty_box_protection", Print(p.EvaluationPenaltyBox->PenaltyBoxProtection))
        .Quoted("penalty_box_action", p.EvaluationPenaltyBox->Action);
  }
  return {};
}

Status ThreatIntelBlocks(const Export& e, Blocks& b) {
  const auto& policies = All(e.SecurityPolicies);
  for (size_t i = 0; i < policies.size(); ++i) {
    // Every policy gets a block, whatever its value, so the suffixes here have no gaps:
    // "threat_intel", "threat_intel_1" and so on.
    b.Policy("orbisk_appsec_threat_intel", "threat_intel" + Suffix(i), policies[i].ID)
        .Quoted("threat_intel", policies[i].WebApplicationFirewall.ThreatIntel);
  }
  return {};
}

Status SlowPostBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    if (!p.SlowPost) continue;
    // The policy's ID is enough for the name, as a policy has at most one such block.
    auto block = b.Policy("orbisk_appsec_slow_post", "orbisk_appsec_slow_post_" + p.ID, p.ID);
    block.Quoted("slow_rate_action", p.SlowPost->Action);
    // Each threshold is optional by itself, and its attributes are left out when it is absent, so
    // no zero is written in its place.
    if (const auto& rate = p.SlowPost->SlowRateThreshold) {
      block.Bare("slow_rate_threshold_rate", Print(rate->Rate)).Bare("slow_rate_threshold_period", Print(rate->Period));
    }
    if (const auto& duration = p.SlowPost->DurationThreshold) {
      block.Bare("duration_threshold_timeout", Print(duration->Timeout));
    }
  }
  return {};
}

// Dereferences without a check: the caller must have made sure that the list is present.
std::vector<std::string> NetworkLists(const std::optional<appsec::IPGeoNetworkLists>& lists) {
  return lists->NetworkList;
}

// A policy without the firewall or one of its three lists fails the whole template.
Status IPGeoFirewallBlocks(const Export& e, Blocks& b) {
  for (const auto& p : All(e.SecurityPolicies)) {
    const auto* firewall = TRY(Need(p.IPGeoFirewall));
    const auto* geo = TRY(Need(firewall->GeoControls));
    const auto* ip = TRY(Need(firewall->IPControls));
    // These three calls are made only for their failure. They come before the block is begun and
    // before NetworkLists dereferences the same lists.
    TRY(Need(geo->BlockedIPNetworkLists));
    TRY(Need(ip->BlockedIPNetworkLists));
    TRY(Need(ip->AllowedIPNetworkLists));
    // Only "blockSpecificIPGeo" becomes "block"; any other value of the firewall's setting is
    // written as "allow".
    b.Policy("orbisk_appsec_ip_geo", "orbisk_appsec_ip_geo_" + p.ID, p.ID)
        .Quoted("mode", firewall->Block == "blockSpecificIPGeo" ? "block" : "allow")
        .List("geo_network_lists", NetworkLists(geo->BlockedIPNetworkLists))
        .List("ip_network_lists", NetworkLists(ip->BlockedIPNetworkLists))
        .List("exception_ip_network_lists", NetworkLists(ip->AllowedIPNetworkLists));
  }
  return {};
}

}  // namespace

// The rows that template.cpp adds to its catalogue, all over the same record type. A new template
// needs its function above and a row here, under a key that no other row over the export uses,
// since the lookup takes the first match.
std::vector<Row> ExportRows() {
  // The four titles stand in the order of the cells that SlowPostTable writes.
  constexpr std::string_view kSlowPostTitle =
      "Action|SLOW_RATE_THRESHOLD RATE|SLOW_RATE_THRESHOLD PERIOD|DURATION_THRESHOLD TIMEOUT";
  // The tables leave their name empty, so the key is printed as the boxed title. The keys of the
  // Terraform templates end in ".tf", which keeps "customRules" and "CustomRule.tf" apart.
  return {
      Tabular<Export>("attackGroups", "", "ID|Name|Type|Ruleset Version ID", AttackGroupTable),
      Tabular<Export>("customDenyList", "", "ID|Name", CustomDenyTable),
      Tabular<Export>("customRuleActions", "", "ID|Action", CustomRuleActionTable),
      Tabular<Export>("matchTargets", "", "ID|PolicyID|Type", MatchTargetTable),
      Tabular<Export>("reputationProfiles", "", "ID|Name (Title)", IdsAndNames<&Export::ReputationProfiles>),
      Tabular<Export>("rules", "", "ID|Name (Title)|Type|Ruleset Version ID", RuleTable),
      Tabular<Export>("securityPolicies", "", "ID|Name", IdsAndNames<&Export::SecurityPolicies>),
      Tabular<Export>("selectableHosts", "", "Hostname", Hostnames<&Export::SelectableHosts>),
      Tabular<Export>("selectedHosts", "", "Hostnames", Hostnames<&Export::SelectedHosts>),
      Tabular<Export>("slowPost", "", kSlowPostTitle, SlowPostTable),
      Tabular<Export>("customRules", "", "ID|Name", IdsAndNames<&Export::CustomRules>),
      Tabular<Export>("ratePolicies", "", "ID|Policy Name", IdsAndNames<&Export::RatePolicies>),

      Terraform(
          "AdvancedSettingsAttackPayloadLogging.tf", "AdvancedSettingsAttackPayloadLogging",
          Overridden("orbisk_appsec_advanced_settings_attack_payload_logging", "attack_payload_logging",
                     "orbisk_appsec_advanced_settings_attack_payload_logging_override",
                     &AdvancedOptionsexp::AttackPayloadLogging, &ExportSecurityPolicy::AttackPayloadLoggingOverrides)),
      Terraform("AdvancedSettingsLogging.tf", "AdvancedSettingsLogging",
                Overridden("orbisk_appsec_advanced_settings_logging", "logging",
                           "orbisk_appsec_advanced_settings_logging_override", &AdvancedOptionsexp::Logging,
                           &ExportSecurityPolicy::LoggingOverrides)),
      Terraform("AdvancedSettingsEvasivePathMatch.tf", "AdvancedSettingsEvasivePathMatch", EvasivePathMatchBlocks),
      Terraform("AdvancedSettingsPragmaHeader.tf", "AdvancedSettingsPragmaHeader",
                Overridden("orbisk_appsec_advanced_settings_pragma_header", "pragma_header", "pragma_header_policy",
                           &AdvancedOptionsexp::PragmaHeader, &ExportSecurityPolicy::PragmaHeader)),
      Terraform("AdvancedSettingsPrefetch.tf", "AdvancedSettingsPrefetch", PrefetchBlocks),
      Terraform("AdvancedSettingsRequestBody.tf", "AdvancedSettingsRequestBody", RequestBodyBlocks),
      Terraform("ApiRequestConstraints.tf", "ApiRequestConstraints", ApiRequestConstraintBlocks),
      Terraform("CustomDeny.tf", "CustomDeny", CustomDenyBlocks),
      Terraform("CustomRule.tf", "CustomRule",
                Objects("orbisk_appsec_custom_rule", "custom_rule", &Export::CustomRules)),
      Terraform("CustomRuleAction.tf", "CustomRuleAction", CustomRuleActionBlocks),
      Terraform("MatchTarget.tf", "MatchTarget", MatchTargetBlocks),
      Terraform("PenaltyBox.tf", "PenaltyBox", PenaltyBoxBlocks),
      Terraform("RatePolicy.tf", "RatePolicy",
                Objects("orbisk_appsec_rate_policy", "rate_policy", &Export::RatePolicies)),
      Terraform("RatePolicyAction.tf", "RatePolicyAction", RatePolicyActionBlocks),
      Terraform("ReputationProfile.tf", "ReputationProfile",
                Objects("orbisk_appsec_reputation_profile", "reputation_profile", &Export::ReputationProfiles)),
      Terraform("ReputationProfileAction.tf", "ReputationProfileAction", ReputationProfileActionBlocks),
      Terraform("Rule.tf", "Rule", RuleActionBlocks),
      Terraform("EvalRule.tf", "EvalRule", EvalRuleBlocks),
      Terraform("AttackGroup.tf", "AttackGroup", AttackGroupBlocks),
      Terraform("EvalGroup.tf", "EvaluationGroup", EvalGroupBlocks),
      Terraform("EvalPenaltyBox.tf", "EvaluationPenaltyBox", EvalPenaltyBoxBlocks),
      Terraform("ThreatIntel.tf", "ThreatIntel", ThreatIntelBlocks),
      Terraform("SecurityPolicy.tf", "SecurityPolicy", SecurityPolicyBlocks),
      Terraform("SelectedHostname.tf", "SelectedHostname", SelectedHostnameBlocks),
      Terraform("SiemSettings.tf", "SiemSettings", SiemBlocks),
      Terraform("SlowPost.tf", "SlowPost", SlowPostBlocks),
      Terraform("IPGeoFirewall.tf", "IPGeoFirewall", IPGeoFirewallBlocks),
      Terraform("VantelSelectedHostnames.tf", "VantelSelectedHostnames", VantelSelectedHostnameBlocks),
  };
}

}  // namespace orbisk::appsec_provider::templates
