#include "providers/flexrules/policies/policy_plan.h"

#include <algorithm>
#include <array>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "core/refusal.h"

namespace orbisk::flexrules_provider {
namespace {

using plugin::ResourceDiff;

constexpr std::array<std::string_view, 6> kSharedCodes = {"BX", "ZV", "HG", "QM", "OD", "KS"};
constexpr std::array<std::string_view, 8> kLegacyCodes = {"JVN", "BX", "ZV", "HG", "QM", "OD", "KS", "TW"};

std::string_view WithoutGroupPrefix(std::string_view id) {
  if (id.starts_with("grp_")) id.remove_prefix(4);
  return id;
}

bool FormatsDiffer(std::string_view old_text, std::string_view new_text) {
  return !(old_text == new_text || (new_text.empty() && old_text == "1.0"));
}

// A list of objects, or nothing.
std::optional<Json> Rules(std::string_view text, std::string_view which) {
  Result<Json> parsed = Json::Parse(text);
  if (parsed.ok() && !parsed->IsArray()) parsed = Errorf("not a list of rules");
  if (parsed.ok() && !std::ranges::all_of(parsed->Elements(), &Json::IsObject)) parsed = Errorf("a rule is no object");
  if (parsed.ok()) return *std::move(parsed);
  Logger().With("Flexrules", "diffMatchRules").Error("Unable to unmarshal '{}' JSON rules: {}", which, parsed.error());
  return std::nullopt;
}

// INTENDED: marking `version` also makes every plan of a changed name or description show a new version number.
Status EnforcePolicyVersionChange(const Context&, ResourceDiff& diff, const Meta&) {
  const plugin::ValueChange format = diff.GetChange("match_rule_format");
  const bool format_changed =
      diff.HasChange("match_rule_format") &&
      (!diff.IsKnown("match_rule_format") || FormatsDiffer(format.old_value.String(), format.new_value.String()));
  if (diff.HasChange("name") || diff.HasChange("description") || format_changed) {
    return diff.SetNewComputed("version");
  }
  return {};
}

Status EnforceMatchRulesChange(const Context&, ResourceDiff& diff, const Meta&) {
  const plugin::ValueChange rules = diff.GetChange("match_rules");
  if (diff.IsKnown("match_rules") && diffMatchRules(rules.old_value.String(), rules.new_value.String())) return {};
  TRY(diff.SetNewComputed("warnings"));
  return diff.SetNewComputed("version");
}

std::span<const std::string_view> KindsOf(bool shared) {
  return shared ? std::span<const std::string_view>(kSharedCodes) : std::span<const std::string_view>(kLegacyCodes);
}

bool Listed(bool shared, std::string_view code) {
  return std::ranges::find(KindsOf(shared), ToUpper(code)) != KindsOf(shared).end();
}

std::string_view KindName(bool shared) { return shared ? "shared" : "legacy"; }

// What a policy keeps from its creation, at its line: the way out is the old value, or a new policy.
Error Refusal(std::string reason, ResourceDiff& diff, std::string_view key) {
  const tf::Value& old_value = diff.GetChange(key).old_value;
  const std::string value = old_value.kind() == tf::Value::Kind::kString ? Quote(old_value.String()) : old_value.Text();
  return Failure(std::move(reason),
                 WayOutOfPlanRefusal(fmt::format("Set `{}` back to {} to keep this policy", key, value), "policy"))
      .At(std::string(key));
}

// A kind or a name not yet known is checked once it is, when the apply plans again.
Status flexruleTypeChangesValidation(const Context&, ResourceDiff& diff, const Meta&) {
  if (diff.Id().empty() || !diff.IsKnown("is_shared")) return {};
  if (diff.HasChange("is_shared")) {
    return Refusal(
        "it is impossible to convert shared flexrule to legacy one or vice versa; create new policy with modified "
        "named for target policy type",
        diff, "is_shared");
  }
  if (diff.Bool("is_shared") && diff.IsKnown("name") && diff.HasChange("name")) {
    return Refusal("it is impossible to rename shared policy", diff, "name");
  }
  return {};
}

// The way out of a code that the kinds leave out. A policy of that kind, as an import finds one on the platform, can
// only be forgotten or destroyed; a new one can take a kind listed. A policy of another code is told to keep its own by
// the refusal of the change.
std::string UnlistedCodeWayOut(const ResourceDiff& diff, std::string_view code, bool shared) {
  if (diff.Id().empty()) {
    return WayOutOfNewObjectRefusal(
        fmt::format("This provider cannot make a {} policy of kind {}: set `flexrule_code` to one of the kinds listed",
                    KindName(shared), code));
  }
  if (ToUpper(diff.GetChange("flexrule_code").old_value.String()) != ToUpper(code)) return {};
  return WayOutOfPlanRefusal(
      fmt::format("This policy is of the {} kind {}, which the kinds listed leave out", KindName(shared), code),
      "policy", PastRefusal::kForget);
}

// Letter case does not count; the code is sent in upper case. At the code's line.
Status flexruleCodeValidation(const Context&, ResourceDiff& diff, const Meta&) {
  if (!diff.IsKnown("is_shared") || !diff.IsKnown("flexrule_code")) return {};
  const std::string code = diff.String("flexrule_code");
  const bool shared = diff.Bool("is_shared");
  if (Listed(shared, code)) return {};
  const std::vector<std::string> listed(KindsOf(shared).begin(), KindsOf(shared).end());
  return Failure(fmt::format("provided flexrule code {} cannot be used in {} policy - use one of [{}]", code,
                             KindName(shared), Join(listed, " ")),
                 UnlistedCodeWayOut(diff, code, shared))
      .At("flexrule_code");
}

// A policy of a kind that the kinds leave out is no use kept: only a new one takes the change.
Status flexruleCodeChangeValidation(const Context&, ResourceDiff& diff, const Meta&) {
  if (diff.Id().empty() || !diff.IsKnown("flexrule_code")) return {};
  const plugin::ValueChange code = diff.GetChange("flexrule_code");
  if (ToUpper(code.old_value.String()) == ToUpper(code.new_value.String())) return {};
  std::string reason =
      "flexrule code cannot be changed after creation, please destroy policy and create new one with modified "
      "`flexrule_code`";
  const bool shared = diff.GetChange("is_shared").old_value.Bool();
  if (Listed(shared, code.old_value.String())) return Refusal(std::move(reason), diff, "flexrule_code");
  return Failure(std::move(reason),
                 WayOutOfPlanRefusal(fmt::format("This policy is of the {} kind {}, which this provider cannot "
                                                 "manage, so setting `flexrule_code` back does not keep it",
                                                 KindName(shared), code.old_value.String()),
                                     "policy"))
      .At("flexrule_code");
}

}  // namespace

bool diffMatchRules(std::string_view old_text, std::string_view new_text) {
  if (old_text == new_text) return true;
  if (old_text.empty() || new_text.empty()) return false;
  std::optional<Json> old_rules = Rules(old_text, "old");
  if (!old_rules) return false;
  const std::optional<Json> new_rules = Rules(new_text, "new");
  if (!new_rules) return false;
  for (Json& rule : old_rules->MutableElements()) {
    rule.Erase("location");
    rule.Erase("orbRuleId");
  }
  return *old_rules == *new_rules;
}

bool diffSuppressGroupID(const plugin::Difference& difference) {
  return WithoutGroupPrefix(difference.old_text) == WithoutGroupPrefix(difference.new_text);
}

bool diffSuppressMatchRuleFormat(const plugin::Difference& difference) {
  return !FormatsDiffer(difference.old_text, difference.new_text);
}

bool diffSuppressMatchRules(const plugin::Difference& difference) {
  return diffMatchRules(difference.old_text, difference.new_text);
}

// The platform gives the code in upper case, whatever was sent.
bool diffSuppressFlexruleCode(const plugin::Difference& difference) {
  return ToUpper(difference.old_text) == ToUpper(difference.new_text);
}

plugin::CustomizeDiff PolicyPlanChecks() {
  return plugin::All({EnforcePolicyVersionChange, EnforceMatchRulesChange, flexruleTypeChangesValidation,
                      flexruleCodeValidation, flexruleCodeChangeValidation, WarnOfRefusedPolicyValues});
}

}  // namespace orbisk::flexrules_provider
