// What the client refuses of a policy and of the content of its version, before any request: told on the page and,
// where the value is known, warned of at plan, each finding at its attribute, and one inside the match rules at its
// path in the document ("match_rules: [0].statusCode").
#include <algorithm>
#include <cstddef>
#include <utility>
#include <variant>

#include "apiclient/flexrules/shared_policies.h"
#include "apiclient/flexrules/versions.h"
#include "base/text.h"
#include "core/refused_values.h"
#include "providers/flexrules/policies/policy_plan.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using plugin::ResourceDiff;

// Each finding of a rule at its path, from the rule's position on: "[0].matches[1].matchType".
void Collect(const FieldErrors& errors, const std::string& path,
             std::vector<std::pair<std::string, std::string>>& out) {
  if (!errors.message.empty()) {
    out.emplace_back(path, errors.message);
    return;
  }
  for (const auto& [key, finding] : errors.nested) {
    if (finding.empty()) continue;
    Collect(finding, ParseInt(key).ok() ? fmt::format("{}[{}]", path, key) : fmt::format("{}.{}", path, key), out);
  }
}

using Findings = std::vector<std::pair<std::string, std::string>>;

// The findings of the rules that the version will carry, as its kind of policy reads them, each at its path; the count
// at the rules themselves (""). Nothing of a text that it cannot read, which the apply refuses in the words of its
// reading.
template <class Version>
Findings RuleFindings(std::string_view text) {
  Findings out;
  Version version;
  auto& rules = [&]() -> auto& {
    if constexpr (requires { version.MatchRules.emplace(); }) {
      return version.MatchRules.emplace();
    } else {
      return version.MatchRules;
    }
  }();
  if (text.empty() || !rules.UnmarshalJSON(text).ok()) return out;
  const FieldErrors whole = Validate(version);
  const FieldErrors& refused = FindingsOf(whole, &Version::MatchRules);
  if (refused.empty()) return out;
  for (size_t i = 0; i < rules.size(); ++i) {
    const FieldErrors findings = std::visit([](const auto& rule) { return ValidateByKey(rule); }, rules[i]);
    Collect(findings, fmt::format("[{}]", i), out);
  }
  if (out.empty()) out.emplace_back("", refused.message);
  return out;
}

Status WarnOfRefusedPolicy(ResourceDiff& diff) {
  if (!diff.IsKnown("is_shared")) return {};
  const bool shared = diff.Bool("is_shared");
  const bool made = MakesObject(diff);
  if (shared && made) {
    WarnOfRefusedValues<flexrules::v3::CreatePolicyRequest>(diff);
  } else if (!shared) {
    made ? WarnOfRefusedValues<flexrules::CreatePolicyRequest>(diff)
         : WarnOfRefusedValues<flexrules::UpdatePolicy>(diff);
  }
  // A new policy has a version only where it has content; a change of the content writes all of it, and rules that
  // differ from the stored ones in form alone are no change.
  const VersionContent content = diff.Record<VersionContent>();
  const bool written =
      made ? !content.description.empty() || !content.match_rules.empty() : SendsRecord<VersionContent>(diff);
  if (!written) return {};
  if (shared) {
    WarnOfRefusedValues<flexrules::v3::CreatePolicyVersion>(diff);
  } else {
    WarnOfRefusedValues<flexrules::UpdatePolicyVersion>(diff);
    if (diff.IsKnown("match_rule_format")) {
      const FieldErrors format = Validate(flexrules::UpdatePolicyVersion{.MatchRuleFormat = content.match_rule_format});
      if (const FieldErrors& found = FindingsOf(format, &flexrules::UpdatePolicyVersion::MatchRuleFormat);
          !found.empty()) {
        WarnOfRefusedValue(diff, "match_rule_format", found.message);
      }
    }
  }
  if (!diff.IsKnown("match_rules")) return {};
  const Findings findings = shared ? RuleFindings<flexrules::v3::CreatePolicyVersion>(content.match_rules)
                                   : RuleFindings<flexrules::UpdatePolicyVersion>(content.match_rules);
  for (const auto& [path, message] : findings) {
    WarnOfRefusedValue(diff, path.empty() ? "match_rules" : "match_rules: " + path, message);
  }
  return {};
}

// The kinds of rule that a policy of the API's version reads, by the "type" that names each.
template <class Rule>
std::vector<std::string_view> KindsOf() {
  return []<size_t... I>(std::index_sequence<I...>) {
    return std::vector<std::string_view>{std::variant_alternative_t<I, Rule>::RuleKind::kType...};
  }(std::make_index_sequence<std::variant_size_v<Rule>>());
}

template <class Rule, size_t I>
std::string KindAsked() {
  using Kind = std::variant_alternative_t<I, Rule>;
  return fmt::format("Of a rule whose `type` is `{}`, it takes only: {}.", Kind::RuleKind::kType,
                     DocumentAsked(record::TypeOf<Kind>()));
}

}  // namespace

Status WarnOfRefusedPolicyValues(const Context&, ResourceDiff& diff, const Meta&) { return WarnOfRefusedPolicy(diff); }

std::string MatchRuleFormatNote() {
  return TakenBy(&flexrules::UpdatePolicyVersion::MatchRuleFormat, "apply of a legacy policy") +
         " A shared policy has no format, and sends none.";
}

std::string MatchRulesNote() {
  using Legacy = flexrules::MatchRule;
  const std::vector<std::string> kinds = []<size_t... I>(std::index_sequence<I...>) {
    return std::vector<std::string>{KindAsked<Legacy, I>()...};
  }(std::make_index_sequence<std::variant_size_v<Legacy>>());
  std::vector<std::string> legacy_only;
  const std::vector<std::string_view> shared = KindsOf<flexrules::v3::MatchRule>();
  for (const std::string_view kind : KindsOf<Legacy>()) {
    if (std::ranges::find(shared, kind) == shared.end()) legacy_only.push_back(fmt::format("`{}`", kind));
  }
  return fmt::format(
      "Before any request, the apply reads the rules as a list, each rule of the kind that its `type` names, and takes "
      "only {}. {} A shared policy reads no rule of the types {}.",
      AskedOf(record::RulesOf(record::TypeOf<flexrules::UpdatePolicyVersion>(),
                              offsetof(flexrules::UpdatePolicyVersion, MatchRules))),
      Join(kinds, " "), Join(legacy_only, " or "));
}

}  // namespace orbisk::flexrules_provider
