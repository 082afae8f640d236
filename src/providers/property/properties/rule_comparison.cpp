#include "providers/property/properties/rule_comparison.h"

#include <algorithm>
#include <utility>

#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;

// Enters objects, but not lists.
void removeNils(auto& members) {
  std::erase_if(members, [](const auto& member) { return member.second.IsNull(); });
  for (auto& [name, value] : members) {
    if (value.IsObject()) removeNils(value.MutableMembers());
  }
}

void RemoveNullOptions(Rules& rule) {
  for (propctl::RuleBehavior& behavior : rule.Behaviors) {
    if (behavior.Options) removeNils(*behavior.Options);
  }
}

void orderVariables(Rules& rule) { std::ranges::stable_sort(rule.Variables, {}, &propctl::RuleVariable::Name); }

bool SameShape(const Rules& a, const Rules& b) {
  return a.Behaviors.size() == b.Behaviors.size() && a.Criteria.size() == b.Criteria.size() &&
         a.Variables.size() == b.Variables.size() && a.Children.size() == b.Children.size();
}

// The children step aside, or each would be compared again for every rule above it.
bool EqualButForChildren(Rules& a, Rules& b) {
  auto children_of_a = std::exchange(a.Children, {});
  auto children_of_b = std::exchange(b.Children, {});
  const bool equal = DeepEqual(a, b);
  a.Children = std::move(children_of_a);
  b.Children = std::move(children_of_b);
  return equal;
}

}  // namespace

bool diffSuppressPropertyRules(const plugin::Difference& difference) {
  const Result<bool> equal = rulesJSONEqual(difference.old_text, difference.new_text);
  if (!equal.ok()) Logger().With(kLogTag, "diffSuppressRules").Error("{}", equal.error());
  return equal.ValueOr(false);
}

Result<bool> rulesJSONEqual(std::string_view old_text, std::string_view new_text) {
  if (old_text == new_text) return true;
  if (old_text.empty() || new_text.empty()) return false;
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text).Wrap("'old' rules, unmarshal"));
  RulesUpdate new_tree = TRY(Decode<RulesUpdate>(new_text).Wrap("'new' rules, unmarshal"));
  return old_tree.Comments == new_tree.Comments && rulesEqual(old_tree.Rules, new_tree.Rules);
}

bool rulesEqual(Rules& old_rule, Rules& new_rule) {
  if (!SameShape(old_rule, new_rule)) return false;
  for (size_t i = 0; i < old_rule.Children.size(); ++i) {
    if (!rulesEqual(old_rule.Children[i], new_rule.Children[i])) return false;
  }
  for (Rules* rule : {&old_rule, &new_rule}) {
    orderVariables(*rule);
    RemoveNullOptions(*rule);
  }
  return EqualButForChildren(old_rule, new_rule);
}

Result<std::string> unifyRulesDiff(RulesUpdate update) {
  RemoveNullOptions(update.Rules);
  return Encode(update);
}

std::string compactJSON(std::string_view text) {
  Result<std::string> compact = Encode(RawJson{std::string(text)}, {.escape_html = false});
  if (!compact.ok()) Panic(compact.error().Text());
  return *std::move(compact);
}

}  // namespace orbisk::property_provider
