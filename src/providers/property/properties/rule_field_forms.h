// What the record decoder makes of each field of the rule records (apiclient/propctl/rules.h), as far as the comparison
// of rule texts (rule_comparison.h) relies on it. The tables follow the records by hand, field for field and in their
// order; the comparison's tests hold them to the records, and fail when a field is added, removed, moved or given
// another type there without the tables following.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace orbisk::property_provider::rule_fields {

enum class Form {
  kString,            // absent and null are ""
  kOptionalString,    // absent and null are none, which "" is not
  kUncomparedString,  // as kString, but either may hold any
  kBool,              // absent and null are false
  kBehaviors,         // a list; absent, null and [] are empty
  kCriteria,
  kVariables,
  kRuleOptions,  // a record; absent, null and {} are its zero
  kOptions,      // a map of JSON values; absent and null are none, which {} is not
  kUnjudged,     // equal only where absent or null on both sides
  kWalkedAside,  // compared a rule at a time while the texts are read
};

struct FieldForm {
  std::string_view key;
  Form form;
  bool required = false;  // Then a text without it, or with null, is left to the decoded comparison.
};

// A key that is not listed is unknown, and left to the decoded comparison.
inline constexpr FieldForm kUpdateFields[] = {{"comments", Form::kString}, {"rules", Form::kWalkedAside}};
inline constexpr FieldForm kUpdateFieldsButComments[] = {{"comments", Form::kUncomparedString},
                                                         {"rules", Form::kWalkedAside}};
inline constexpr FieldForm kRuleFields[] = {
    {"advancedOverride", Form::kString}, {"behaviors", Form::kBehaviors},
    {"children", Form::kWalkedAside},    {"comments", Form::kString},
    {"criteria", Form::kCriteria},       {"criteriaLocked", Form::kBool},
    {"customOverride", Form::kUnjudged}, {"name", Form::kString, true},
    {"options", Form::kRuleOptions},     {"uuid", Form::kString},
    {"templateUuid", Form::kString},     {"templateLink", Form::kString},
    {"variables", Form::kVariables},     {"criteriaMustSatisfy", Form::kString},
};
inline constexpr FieldForm kBehaviorFields[] = {{"locked", Form::kBool},
                                                {"name", Form::kString},
                                                {"options", Form::kOptions},
                                                {"uuid", Form::kString},
                                                {"templateUuid", Form::kString}};
inline constexpr FieldForm kVariableFields[] = {{"description", Form::kOptionalString},
                                                {"hidden", Form::kBool},
                                                {"name", Form::kString, true},
                                                {"sensitive", Form::kBool},
                                                {"value", Form::kOptionalString}};
inline constexpr FieldForm kRuleOptionsFields[] = {{"is_secure", Form::kBool}};

// The fields of the longest table.
inline constexpr size_t kMostFields =
    std::max({std::size(kUpdateFields), std::size(kRuleFields), std::size(kBehaviorFields), std::size(kVariableFields),
              std::size(kRuleOptionsFields)});

}  // namespace orbisk::property_provider::rule_fields
