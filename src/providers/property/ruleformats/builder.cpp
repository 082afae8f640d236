/*
 * Builds one rule of a rule tree from the settings of a data source block, and hangs under it the
 * children that are handed over as JSON texts. Build checks that the keys fit the rule's place,
 * copies the plain settings, then turns criteria and behaviours into options through one shared
 * path, and decodes the children last. The first error ends the build, so no partly filled rule is
 * returned. The format's catalogue steers the options: it repairs names, picks the lists to be
 * flattened and turns some texts into numbers.
 */
#include "providers/property/ruleformats/builder.h"

#include <optional>

#include "providers/property/ruleformats/names.h"

namespace orbisk::ruleformats {
namespace {

using tf::Value;

// A builder's RulesUpdate as a child is read: without its comments, and with the rule absent if it is not there.
struct Child {
  std::string RuleFormat;
  std::optional<propctl::Rules> Rules;

  FIELDS(FIELD(RuleFormat, "_ruleFormat_"), FIELD(Rules, "rules"));
};

// A key that only the rule "default" may have, or only the others.
struct Placement {
  std::string_view key;
  // True admits the key only in "default", false only in the other rules.
  bool in_default;
};

// "criterion" is absent here because Build checks it by itself, after the criteria have been read.
constexpr Placement kSettingPlacements[] = {
    {"variable", true},          {"criteria_must_satisfy", false}, {"is_secure", true},
    {"advanced_override", true}, {"criteria_locked", false},       {"custom_override", true},
};

// A key counts as used whatever it holds, false and "" included.
Status CheckPlacement(const RulesSchemaReader& rule, const Placement& placement) {
  // An unset key passes in any rule. With is_secure set, the rule "default" compares true with
  // true and passes, while a rule "images" compares false with true and fails with
  // ErrOutsideDefaultRule. The name must match exactly, so a rule named "Default" counts as one of
  // the others.
  if (rule.Get(placement.key).IsNull() || (rule.Get("name").String() == "default") == placement.in_default) return {};
  return Errorf("{}: {}", placement.in_default ? ErrOutsideDefaultRule : ErrInDefaultRule, placement.key);
}

std::vector<propctl::RuleVariable> ruleVariables(const Value& blocks) {
  std::vector<propctl::RuleVariable> variables;
  for (const Value& block : blocks.Elements()) {
    variables.push_back({.Description = block["description"].String(),
                         .Hidden = block["hidden"].Bool(),
                         .Name = block["name"].String(),
                         .Sensitive = block["sensitive"].Bool(),
                         .Value = block["value"].String()});
  }
  return variables;
}

// A member left unset reads as empty.
std::optional<propctl::RuleCustomOverride> ruleCustomOverride(const Value& blocks) {
  // Keeps a block that is not there apart from one whose members are empty.
  if (blocks.IsNull()) return std::nullopt;
  return propctl::RuleCustomOverride{blocks.At("0.name").String(), blocks.At("0.override_id").String()};
}

// All of a rule but its criteria, behaviours and children.
propctl::Rules SettingsOf(const RulesSchemaReader& rule) {
  return {.AdvancedOverride = rule.Get("advanced_override").String(),
          .Comments = rule.Get("comments").String(),
          .CriteriaLocked = rule.Get("criteria_locked").Bool(),
          .CustomOverride = ruleCustomOverride(rule.Get("custom_override")),
          .Name = rule.Get("name").String(),
          .Options = {.IsSecure = rule.Get("is_secure").Bool()},
          .UUID = rule.Get("uuid").String(),
          .TemplateUuid = rule.Get("template_uuid").String(),
          .TemplateLink = rule.Get("template_link").String(),
          .Variables = ruleVariables(rule.Get("variable")),
          .CriteriaMustSatisfy = rule.Get("criteria_must_satisfy").String()};
}

// The repair table is searched by the camel-case name, not by the key as the schema spells it.
std::string PublishedName(const Catalogue& catalogue, std::string_view key) {
  std::string name = ToLowerCamel(key);
  const auto repaired = catalogue.nameMappings.find(name);
  return repaired == catalogue.nameMappings.end() ? name : repaired->second;
}

// Declared ahead because blocks, lists and single values nest in one another, and their functions
// call each other.
Json OptionValue(const Catalogue& catalogue, const std::string& path, const Value& value);

// The options that are set, under their published names.
Json::Object remapOptionValues(const Catalogue& catalogue, const std::string& parent, const Value& block) {
  Json::Object options;
  for (const auto& [key, value] : block.Members()) {
    // Only unset members are dropped; false, 0 and "" are still sent as options.
    if (value.IsNull()) continue;
    const std::string name = PublishedName(catalogue, key);
    // Paths are made of published names, since the catalogue's tables are searched by them.
    const std::string path = parent + "." + name;
    const bool single = catalogue.shouldFlatten.contains(path);
    // A path in shouldFlatten gives its first element by itself instead of an array.
    options.emplace_back(name, OptionValue(catalogue, path, single ? value.Elements().front() : value));
  }
  return options;
}

// A text becomes a number only if the catalogue lists it under its option: "c" at path "a.b" is
// looked up as "a.b.c", and stays a text when that is not found.
Json OptionText(const Catalogue& catalogue, const std::string& path, const std::string& text) {
  const auto number = catalogue.typeMappings.find(path + "." + text);
  return number == catalogue.typeMappings.end() ? Json(text) : Json(number->second);
}

Json OptionList(const Catalogue& catalogue, const std::string& path, const Value& list) {
  Json::Array elements;
  // Elements take the path of their list, without an index, so one catalogue entry serves them
  // all.
  for (const Value& element : list.Elements()) elements.push_back(OptionValue(catalogue, path, element));
  return elements;
}

Json OptionValue(const Catalogue& catalogue, const std::string& path, const Value& value) {
  switch (value.kind()) {
    case Value::Kind::kBool:
      return value.Bool();
    case Value::Kind::kNumber:
      // A whole number such as 5 goes out as an integer, and 1.5 as a float.
      return value.IsWholeNumber() ? Json(value.Int()) : Json(value.Float());
    case Value::Kind::kString:
      return OptionText(catalogue, path, value.String());
    case Value::Kind::kList:
      return OptionList(catalogue, path, value);
    case Value::Kind::kObject:
      return remapOptionValues(catalogue, path, value);
    default:
      return {};
  }
}

std::vector<propctl::RuleBehavior> buildRuleBehaviors(const Catalogue& catalogue, const std::vector<RuleItem>& items) {
  std::vector<propctl::RuleBehavior> behaviors;
  for (const auto& [key, block] : items) {
    const std::string name = PublishedName(catalogue, key);
    // These three belong to the behaviour itself. Nulled here, they are skipped by
    // remapOptionValues and do not turn up a second time among the options.
    const Value own = block.With("locked", {}).With("uuid", {}).With("template_uuid", {});
    const Json::Object options = remapOptionValues(catalogue, name, own);
    behaviors.push_back({.Locked = block["locked"].Bool(),
                         .Name = name,
                         .Options = propctl::RuleOptionsMap(options.begin(), options.end()),
                         .UUID = block["uuid"].String(),
                         .TemplateUuid = block["template_uuid"].String()});
  }
  return behaviors;
}

}  // namespace

Result<propctl::Rules> RulesBuilder::Build() const {
  for (const Placement& placement : kSettingPlacements) TRY(CheckPlacement(reader_, placement));
  propctl::Rules rule = SettingsOf(reader_);
  rule.Criteria = buildRuleBehaviors(*format_.catalogue, TRY(reader_.GetCriteriaList()));
  // Comes after the criteria are read, so an error in reading them is reported before a misplaced
  // "criterion".
  TRY(CheckPlacement(reader_, {"criterion", false}));
  rule.Behaviors = buildRuleBehaviors(*format_.catalogue, TRY(reader_.GetBehaviorsList()));
  rule.Children = TRY(ruleChildren());
  return rule;
}

Result<std::vector<propctl::Rules>> RulesBuilder::ruleChildren() const {
  std::vector<propctl::Rules> children;
  const std::vector<std::string> texts = TRY(reader_.GetChildrenList());
  for (size_t i = 0; i < texts.size(); ++i) {
    Child child = TRY(Decode<Child>(texts[i]));
    // A child that names no format is accepted; only one that names another format is refused.
    if (!child.RuleFormat.empty() && child.RuleFormat != format_.version.key) {
      return Errorf("child rule is using different rule format ({}) than expected ({})", child.RuleFormat,
                    format_.version.key);
    }
    // A rule given bare would otherwise become one without a name or anything else.
    if (!child.Rules) {
      return Errorf(R"({}.children.{}: no rule: the JSON must hold it under "rules", as a builder's json does)",
                    reader_.Path(), i);
    }
    children.push_back(*std::move(child.Rules));
  }
  return children;
}

}  // namespace orbisk::ruleformats
