#include "providers/property/properties/rule_planning.h"

#include <algorithm>
#include <vector>

#include "base/json_reader.h"
#include "base/text.h"
#include "base/validation.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/property/properties/rule_comparison.h"

namespace orbisk::property_provider {
namespace {

using plugin::ResourceDiff;
using propctl::RulesUpdate;

Status PlanRules(ResourceDiff& d, Result<std::string> text) {
  if (!text.ok()) return Errorf("cannot encode rules JSON {}", text.error());
  const Status set = d.SetNew("rules", *std::move(text));
  return set.ok() ? set : Errorf("cannot set a new diff value for 'rules' {}", set.error());
}

}  // namespace

std::string rulesStateFunc(std::string_view text) {
  return TrimSpace(text).starts_with('"') && CheckJson(text).ok() ? compactJSON(text) : std::string(text);
}

namespace {

// A tree that cannot be read stops the plan. That of an object not yet made stops the plan of every other object of the
// configuration, and a replacement of one that exists would be refused alike.
Error UnreadableTree(const ResourceDiff& d, const Error& fault, std::string_view object, Destroy destroy) {
  constexpr std::string_view kFix =
      "Write `rules` as a rule tree, an object whose `rules` member is the top rule, with each member of the type that "
      "the error names";
  return Failure(fmt::format("cannot parse rules JSON from config: {}", fault),
                 d.Id().empty() ? WayOutOfNewObjectRefusal(kFix)
                                : WayOutOfPlanRefusal(fmt::format("{}, or set it back, to keep this {}", kFix, object),
                                                      object, PastRefusal::kDestroyOnly, destroy))
      .At("rules");
}

}  // namespace

Status PlanRuleTree(ResourceDiff& d, Comments comments, std::string_view object, Destroy destroy) {
  const auto [old_text, new_text] = d.GetChange("rules");
  const bool creating = d.Id().empty();
  if (new_text.IsZero() || new_text == old_text || (old_text.IsZero() && !creating)) return {};
  if (!creating && RuleTextsSurelyEqual(old_text.String(), new_text.String(), comments == Comments::kConfigured)) {
    return d.SetNew("rules", old_text);
  }
  Result<RulesUpdate> decoded = Decode<RulesUpdate>(new_text.String());
  if (!decoded.ok()) return UnreadableTree(d, decoded.error(), object, destroy);
  RulesUpdate new_tree = *std::move(decoded);
  if (creating) return PlanRules(d, unifyRulesDiff(std::move(new_tree)));
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text.String()).Wrap("cannot parse rules JSON from state"));
  if (comments == Comments::kStored) new_tree.Comments = old_tree.Comments;
  const bool same = rulesEqual(old_tree.Rules, new_tree.Rules) && old_tree.Comments == new_tree.Comments;
  return same ? d.SetNew("rules", old_text) : PlanRules(d, Encode(new_tree));
}

namespace {

// "rules.children[0].name", from the findings filed by the keys of the JSON.
void CollectFindings(const FieldErrors& errors, const std::string& path,
                     std::vector<std::pair<std::string, std::string>>& found) {
  if (!errors.message.empty()) found.emplace_back(path, errors.message);
  for (const auto& [key, nested] : errors.nested) {
    const bool index = !key.empty() && std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
    CollectFindings(nested, index ? fmt::format("{}[{}]", path, key) : path.empty() ? key : path + "." + key, found);
  }
}

// Each member of the tree that the client will refuse, at `rules`, by its path in the JSON.
std::vector<std::pair<std::string, std::string>> RefusedMembers(const RulesUpdate& tree) {
  std::vector<std::pair<std::string, std::string>> found;
  CollectFindings(ValidateByKey(tree), "", found);
  return found;
}

}  // namespace

void WarnOfRefusedRules(ResourceDiff& d) {
  if (!d.IsKnown("rules") || d.String("rules").empty()) return;
  if (!MakesObject(d) && !d.HasChange("rules")) return;
  const Result<RulesUpdate> tree = Decode<RulesUpdate>(d.String("rules"));
  if (!tree.ok()) return;  // The plan refuses it in its own words.
  for (const auto& [path, message] : RefusedMembers(*tree)) WarnOfRefusedValue(d, "rules: " + path, message);
}

Status RefuseUnsendableRules(const RulesUpdate& tree, std::string_view refused) {
  const FieldErrors findings = Validate(tree);
  if (findings.empty()) return {};
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& [path, message] : RefusedMembers(tree)) named.emplace_back("rules", path + ": " + message);
  return RefusalNaming(Errorf("{}: {}", refused, findings.Text()), named);
}

std::string RulesAskedNote() {
  return record::TakesOnly("apply", "a tree that has, of its members: " + DocumentAsked(record::TypeOf<RulesUpdate>()));
}

Status PlanVersionsUnknown(ResourceDiff& d) {
  for (const char* key : {"latest_version", "staging_version", "production_version"}) {
    TRY(d.SetNewComputed(key).Wrap("{}", ErrValueSet));
  }
  return {};
}

}  // namespace orbisk::property_provider
