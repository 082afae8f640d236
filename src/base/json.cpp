/*
 * A JSON value over a variant, with parsing and printing handed to JsonReader and JsonWriter.
 * Reading as the wrong kind gives a zero value or nothing instead of failing, whereas the mutable
 * accessors replace what is held with an empty array or object. Numbers are kept as text and
 * converted on request. Members keep their order and are searched from the front, so the first of
 * two equal keys is the one found.
 */
#include "base/json.h"

#include <algorithm>
#include <cmath>

#include "base/json_number.h"
#include "base/json_reader.h"
#include "base/json_writer.h"

namespace orbisk {
namespace {

template <class T, class Variant>
const T& GetOrZero(const Variant& value) {
  static const T zero{};
  const T* held = std::get_if<T>(&value);
  return held ? *held : zero;
}

template <class T, class Variant>
T& GetOrReplace(Variant& value) {
  T* held = std::get_if<T>(&value);
  return held ? *held : value.template emplace<T>();
}

std::vector<const Json::Member*> SortedByKey(const Json::Object& members) {
  std::vector<const Json::Member*> sorted;
  sorted.reserve(members.size());
  for (const auto& member : members) sorted.push_back(&member);
  std::ranges::sort(sorted, {}, &Json::Member::first);
  return sorted;
}

bool SameMembers(const Json::Object& a, const Json::Object& b) {
  if (a.size() != b.size()) return false;
  if (std::ranges::equal(a, b, {}, &Json::Member::first, &Json::Member::first)) return a == b;
  return std::ranges::equal(SortedByKey(a), SortedByKey(b), [](const auto* x, const auto* y) { return *x == *y; });
}

}  // namespace

Json::Json(double number) {
  // JSON has no NaN or infinity, so such a number leaves value_ at its default.
  if (std::isfinite(number)) value_ = Number{json_number::Format(number)};
}

Result<Json> Json::Parse(std::string_view text) {
  JsonReader reader(text);
  Json value = reader.ReadValue();
  // ReadValue returns a plain value, so a failure shows only here, and the value must not be
  // passed on before this check.
  TRY(reader.Finish());
  return value;
}

bool Json::Bool() const { return GetOrZero<bool>(value_); }
std::string_view Json::NumberText() const { return GetOrZero<Number>(value_).text; }
const std::string& Json::String() const { return GetOrZero<std::string>(value_); }
const Json::Array& Json::Elements() const { return GetOrZero<Array>(value_); }
const Json::Object& Json::Members() const { return GetOrZero<Object>(value_); }

double Json::Float() const {
  if (!IsNumber()) return 0;
  return json_number::ToDouble(NumberText()).value_or(NumberText().starts_with('-') ? -HUGE_VAL : HUGE_VAL);
}

std::optional<int64_t> Json::Int() const { return IsNumber() ? json_number::ToInt(NumberText()) : std::nullopt; }

const Json& Json::operator[](std::string_view key) const {
  // One shared null answers for missing keys, so a["x"]["y"] works even where x is absent. Use
  // Find to tell an absent key from one that holds null.
  static const Json null;
  const Json* member = Find(key);
  return member ? *member : null;
}

const Json* Json::Find(std::string_view key) const {
  const auto found = std::ranges::find(Members(), key, &Member::first);
  return found == Members().end() ? nullptr : &found->second;
}

// The cast is allowed because this object is not const, and the shared zero object has no members
// that could be found.
Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

Json::Array& Json::MutableElements() { return GetOrReplace<Array>(value_); }
Json::Object& Json::MutableMembers() { return GetOrReplace<Object>(value_); }

void Json::Set(std::string_view key, Json value) {
  if (Json* member = Find(key)) {
    *member = std::move(value);
  } else {
    // If this is not an object, Find gave null, and MutableMembers now discards the held value to
    // start a new object.
    MutableMembers().emplace_back(key, std::move(value));
  }
}

void Json::Erase(std::string_view key) {
  // Without this test, MutableMembers would turn a number or an array into an empty object.
  if (!IsObject()) return;
  Object& members = MutableMembers();
  const auto found = std::ranges::find(members, key, &Member::first);
  if (found != members.end()) members.erase(found);
}

std::string Json::Dump(const JsonStyle& style) const {
  JsonWriter writer(style);
  writer.Value(*this);
  return std::move(writer).Finish();
}

Json Json::Canonical() const {
  if (IsNumber()) return Json(Number{json_number::Canonical(NumberText())});
  if (IsArray()) {
    Array elements;
    elements.reserve(Elements().size());
    for (const Json& element : Elements()) elements.push_back(element.Canonical());
    return elements;
  }
  if (!IsObject()) return *this;
  Object members;
  members.reserve(Members().size());
  // Sorting makes objects that differ only in member order come out alike. Arrays keep their
  // order, which carries meaning.
  for (const Member* member : SortedByKey(Members())) members.emplace_back(member->first, member->second.Canonical());
  return members;
}

bool Json::operator==(const Json& other) const {
  if (IsObject() && other.IsObject()) return SameMembers(Members(), other.Members());
  return value_ == other.value_;
}

bool Json::Number::operator==(const Number& other) const {
  return text == other.text || json_number::Canonical(text) == json_number::Canonical(other.text);
}

}  // namespace orbisk
