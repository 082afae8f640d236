/*
 * Translates between the definition's JSON and the toolkit's values, flags and validators. ToValue
 * and ToJson recurse through nested data but are not exact inverses, since a set comes back as a
 * sorted array. TextsOf and ValidatorOf build on ToValue to read lists of names and the arguments
 * of a check.
 */
#include "tests/probe/definition.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::probe {

using tf::Value;

Value ToValue(const Json& json) {
  if (json.IsBool()) return json.Bool();
  // Handed over as text, so the number is not first rounded to a double.
  if (json.IsNumber()) return Value::Number(json.NumberText()).value();
  if (json.IsString()) return json.String();
  std::vector<Value> elements;
  for (const Json& element : json.Elements()) elements.push_back(ToValue(element));
  std::vector<Value::Member> members;
  for (const auto& [name, member] : json.Members()) members.emplace_back(name, ToValue(member));
  if (json.IsArray()) return Value::List(std::move(elements));
  // A JSON null matches no branch and ends here as the null Value.
  return json.IsObject() ? Value::Object(std::move(members)) : Value();
}

Json ToJson(const Value& value) {
  using enum Value::Kind;
  // Both give JSON null, so the log cannot tell an unknown value from a null one.
  if (value.IsNull() || value.IsUnknown()) return {};
  if (value.kind() == kBool) return value.Bool();
  if (value.kind() == kNumber) return value.IsWholeNumber() ? Json(value.Int()) : Json(value.Float());
  if (value.kind() == kString) return value.String();
  Json::Object members;
  for (const auto& [name, member] : value.Members()) members.emplace_back(name, ToJson(member));
  if (value.kind() == kObject) return members;
  Json::Array elements;
  for (const Value& element : value.Elements()) elements.push_back(ToJson(element));
  const auto compact = [](const Json& element) { return element.Dump({.escape_html = false}); };
  // A set has no order of its own, so sorting makes equal sets log alike. The order is that of the
  // text, not of the numbers: 10 comes before 9.
  if (value.kind() == kSet) std::ranges::sort(elements, {}, compact);
  return elements;
}

std::vector<std::string> TextsOf(const Json& array) { return ToValue(array).Strings(); }

bool HasFlag(const Json& attribute, std::string_view flag) {
  // Compares whole words: "optional computed" has the flag "optional" but not "option".
  return std::ranges::count(SplitWords(attribute["flags"].String()), flag) > 0;
}

tf::Validator ValidatorOf(const Json& check) {
  const Value given = ToValue(check);
  // The check is an array with the name first: ["int_between", 1, 10] gives the name
  // "int_between", then 1 and 10 as the bounds.
  const std::string& name = given.At("0").String();
  const Value& first = given.At("1");
  const Value& second = given.At("2");
  if (name == "one_of") return tf::StringInSlice(first.Strings());
  if (name == "int_in") return tf::IntInSlice(first.Ints());
  if (name == "int_between") return tf::IntBetween(first.Int(), second.Int());
  if (name == "int_at_least") return tf::IntAtLeast(first.Int());
  if (name == "int_at_most") return tf::IntAtMost(first.Int());
  if (name == "float_between") return tf::FloatBetween(first.Float(), second.Float());
  if (name == "length") return tf::StringLenBetween(first.Int(), second.Int());
  if (name == "json") return tf::StringIsJSON;
  if (name == "not_empty") return tf::StringIsNotEmpty;
  if (name == "empty") return tf::StringIsEmpty;
  Panic("no such check: " + name);
}

}  // namespace orbisk::probe
