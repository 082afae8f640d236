/*
 * Declares the block of an object match value, turns a configured value into the object, simple or
 * range record, and stores the finished rules as JSON with an ID. The caller builds the block once
 * with ObjectMatchValueBlock and passes the same block to ReadObjectMatchValue for each condition,
 * because its field bindings drive the reading. Once all rules are complete, WriteMatchRules
 * checks, encodes and stores them. The MatchRuleKind row steers which types are accepted and which
 * texts are shown; no state is kept between calls.
 */
#include "providers/flexrules/matchrules/match_rule_frame.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/identifiers.h"
#include "core/validators.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using flexrules::ObjectMatchValue;
using flexrules::ObjectMatchValueObject;
using flexrules::ObjectMatchValueRange;
using flexrules::ObjectMatchValueSimple;

// accepts_range chooses between these two lists in the schema, and ReadObjectMatchValue tests the
// same flag again. A new type needs an entry here and a branch there.
constexpr std::string_view kTypesWithRange[] = {"simple", "object", "range"};
constexpr std::string_view kTypes[] = {"simple", "object"};
// Only an object value has a name, options and flags of its name: a value of another type reads none of them.
constexpr std::string_view kObjectOnly = "`type` is `object`";

std::vector<std::string> Texts(std::span<const std::string_view> values) { return {values.begin(), values.end()}; }

Block OptionsBlock() {
  using flexrules::Options;
  // All rows bind to Options, which is a part of the object record only. A simple value keeps its
  // list in the outer `value` attribute instead.
  return {
      {"value", ListOf(String())
                    .Optional()
                    .Description("The value attributes in the incoming request to match on")
                    .Field(&Options::Value)},
      {"value_has_wildcard", Bool()
                                 .Optional()
                                 .Description("Set to true if the entries for the value property include wildcards")
                                 .Field(&Options::ValueHasWildcard)},
      {"value_case_sensitive",
       Bool()
           .Optional()
           .Description("Set to true if the entries for the value property should be evaluated based on case "
                        "sensitivity")
           .Field(&Options::ValueCaseSensitive)},
      {"value_escaped", Bool()
                            .Optional()
                            .Description("Set to true if provided value should be compared in escaped form")
                            .Field(&Options::ValueEscaped)},
  };
}

std::string_view ValueTypeText(const MatchRuleKind& kind) {
  // The kind's own text comes first, and only then the choice by accepts_range. JVN shows its own
  // wording, ZV the default with three types, and QM the default with two.
  if (!kind.value_type_text.empty()) return kind.value_type_text;
  return kind.accepts_range ? "The array type, which can be one of the following: object or simple or range. Use the "
                              "simple option when adding only an array of string-based values"
                            : "The array type, which can be one of the following: object or simple. Use the simple "
                              "option when adding only an array of string-based values";
}

std::string_view ValuesText(const MatchRuleKind& kind) {
  if (!kind.value_values_text.empty()) return kind.value_values_text;
  return "The value attributes in the incoming request to match on (use only with simple or range type)";
}

// Read by hand because the schema holds `value` as a list of strings, while a range record holds
// integers. ["1", "100"] becomes {1, 100} in the same order.
Result<ObjectMatchValue> RangeOf(const tf::Value& element) {
  ObjectMatchValueRange range{.Type = "range"};
  for (const std::string& text : element["value"].Strings()) {
    const Result<int64_t> number = ParseInt(text);
    // The first entry that is not an integer refuses the whole value; the numbers parsed so far
    // are dropped with the local record.
    if (!number.ok()) return Errorf("cannot parse {} value as an integer: {}", text, number.error());
    range.Value.push_back(*number);
  }
  return ObjectMatchValue(std::move(range));
}

// The digest of "id", then ":" and each rule's name in order: the ID follows the names alone.
std::string getMatchRulesHashID(const flexrules::MatchRules& rules) {
  // Rules named "a" and "b" give "id:a:b", and an empty list gives "id". Swapping the two rules
  // changes the ID; changing a condition does not.
  std::string text = "id";
  for (const flexrules::MatchRule& rule : rules) {
    text += ':';
    // A rule is a variant over the kinds' records, so each of them must have a std::string Name.
    // The explicit return type keeps this a reference into the rule instead of a copy.
    text += std::visit([](const auto& held) -> const std::string& { return held.Name; }, rule);
  }
  return GetSHAString(text);
}

}  // namespace

Block ObjectMatchValueBlock(const MatchRuleKind& kind) {
  // `type` is bound to both the object and the simple record, as either can be built from this
  // block. `value` is bound to the simple one alone: an object takes its values from `options`.
  return {
      {"name", String()
                   .Optional()
                   .Validate(tf::StringLenBetween(0, 8192))
                   .Description("The name of the cookie, header, parameter or query argument to match on")
                   .Field(&ObjectMatchValueObject::Name, {.made_where = kObjectOnly})},
      {"type", String()
                   .Required()
                   .Validate(ValidateStringInSlice(kind.accepts_range ? Texts(kTypesWithRange) : Texts(kTypes)))
                   .Description(std::string(ValueTypeText(kind)))
                   .Field(&ObjectMatchValueObject::Type)
                   .Field(&ObjectMatchValueSimple::Type)},
      {"name_case_sensitive",
       Bool()
           .Optional()
           .Description("Set to true if the entry for the name property should be evaluated based on case sensitivity")
           .Field(&ObjectMatchValueObject::NameCaseSensitive)},
      {"name_has_wildcard", Bool()
                                .Optional()
                                .Description("Set to true if the entry for the name property includes wildcards")
                                .Field(&ObjectMatchValueObject::NameHasWildcard)},
      {"options", SetOf(OptionsBlock())
                      .Optional()
                      .MaxItems(1)
                      .Description("If using the object type, use this set to list the values to match on (use only "
                                   "with the object type)")
                      .Field(&ObjectMatchValueObject::Options)},
      {"value",
       ListOf(String()).Optional().Description(std::string(ValuesText(kind))).Field(&ObjectMatchValueSimple::Value)},
  };
}

// Only the first value of the set counts. The schema's list of types keeps out any other type.
Result<ObjectMatchValue> ReadObjectMatchValue(const MatchRuleKind& kind, const Block& block,
                                              const tf::Value& condition) {
  const auto values = condition["object_match_value"].Elements();
  // A condition without the block is valid and yields a default ObjectMatchValue, so the caller
  // can assign the result without a special case.
  if (values.empty()) return ObjectMatchValue();
  const tf::Value& element = values.front();
  const std::string& type = element["type"].String();
  // The same block serves both records: the type argument of RecordFrom selects which bindings
  // apply.
  if (type == "object") return ObjectMatchValue(RecordFrom<ObjectMatchValueObject>(block, element));
  if (type == "simple") return ObjectMatchValue(RecordFrom<ObjectMatchValueSimple>(block, element));
  if (type == "range" && kind.accepts_range) return RangeOf(element);
  // The message lists only the types that this kind accepts, so it must stay in step with the
  // branches above.
  if (kind.accepts_range) {
    return Errorf("'object_match_value' type '{}' is invalid. Must be one of: 'simple', 'range' or 'object'", type);
  }
  return Errorf("'object_match_value' type '{}' is invalid. Must be one of: 'simple' or 'object'", type);
}

Status WriteMatchRules(const flexrules::MatchRules& rules, ResourceData& d) {
  // ReadMatchRules has already checked the list in order to name attributes; this check holds for
  // every caller.
  TRY(rules.Validate());
  const std::string json = TRY(Encode(rules, kTwoBlanks));
  if (const Status set = d.Set("json", json); !set.ok()) return Errorf("setting property value: {}", set.error());
  // The ID comes last, so a failed check, encoding or store returns before it is set.
  d.SetId(getMatchRulesHashID(rules));
  return {};
}

}  // namespace orbisk::flexrules_provider
