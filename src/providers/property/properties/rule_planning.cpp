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

void WarnOfFindings(ResourceDiff& d, const RulesUpdate& tree) {
  for (const auto& [path, message] : RefusedMembers(tree)) WarnOfRefusedValue(d, "rules: " + path, message);
}

// Whether the apply writes the tree: a create or a replacement makes the object with it, and an update writes it where
// the plan changes it, the rule format that it is sent in, or the property's notes, which travel as its comments. Asked
// once the plan's comparison has spoken: a tree that means the stored one is planned as the stored text.
bool SendsTree(const ResourceDiff& d) {
  if (!d.IsKnown("rules") || d.Get("rules").IsZero()) return false;
  return MakesObject(d) || d.PlansChange("rules") || d.PlansChange("rule_format") || d.PlansChange("version_notes");
}

// Where the apply sends the tree. The tree that the comparison decoded is checked as it stands; it holds the findings
// of the configured one, but the comparison has put its variables in order as far as it looked. So only a tree with
// findings, which the apply refuses, is decoded again, for their paths in the configured text; and so is one that the
// comparison did not decode, which the apply sends all the same.
Status WarnOfRefusedTree(ResourceDiff& d, const tf::Value& configured, const RulesUpdate* compared = nullptr) {
  if (!SendsTree(d) || (compared && Validate(*compared).empty())) return {};
  const Result<RulesUpdate> tree = Decode<RulesUpdate>(configured.String());
  if (tree.ok()) WarnOfFindings(d, *tree);  // One that cannot be read is refused in the words of its decoding.
  return {};
}

}  // namespace

Status PlanRuleTree(ResourceDiff& d, Comments comments, std::string_view object, Destroy destroy) {
  const auto [old_text, new_text] = d.GetChange("rules");
  const bool creating = d.Id().empty();
  if (new_text.IsZero() || new_text == old_text || (old_text.IsZero() && !creating)) {
    return WarnOfRefusedTree(d, new_text);
  }
  if (!creating && RuleTextsSurelyEqual(old_text.String(), new_text.String(), comments == Comments::kConfigured)) {
    TRY(d.SetNew("rules", old_text));
    return WarnOfRefusedTree(d, new_text);
  }
  Result<RulesUpdate> decoded = Decode<RulesUpdate>(new_text.String());
  if (!decoded.ok()) return UnreadableTree(d, decoded.error(), object, destroy);
  RulesUpdate new_tree = *std::move(decoded);
  if (creating) {
    WarnOfFindings(d, new_tree);
    return PlanRules(d, unifyRulesDiff(std::move(new_tree)));
  }
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text.String()).Wrap("cannot parse rules JSON from state"));
  if (comments == Comments::kStored) new_tree.Comments = old_tree.Comments;
  const bool same = rulesEqual(old_tree.Rules, new_tree.Rules) && old_tree.Comments == new_tree.Comments;
  TRY(same ? d.SetNew("rules", old_text) : PlanRules(d, Encode(new_tree)));
  return WarnOfRefusedTree(d, new_text, &new_tree);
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
