// A Terraform value: null, unknown, or a tree of known ones. Its type comes from the schema it stands under.
// Values are immutable, cheap to copy and safe to share between threads.
#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbisk::tf {

class Value {
 public:
  // Maps are objects too.
  enum class Kind : uint8_t { kNull, kUnknown, kBool, kNumber, kString, kList, kSet, kObject };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  Value(std::same_as<bool> auto flag) : kind_(Kind::kBool), whole_(flag) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T number) : kind_(Kind::kNumber), whole_(static_cast<int64_t>(number)) {}
  Value(double number);  // The shortest decimal that reads back the same; null for NaN.
  Value(std::string text);
  Value(std::string_view text);
  Value(const char* text);

  template <class T>
  Value(const std::optional<T>& maybe) : Value(maybe ? Value(*maybe) : Value()) {}
  template <class T>
  Value(const std::vector<T>& elements) : Value(List(std::vector<Value>(elements.begin(), elements.end()))) {}
  template <class T>
  Value(const std::map<std::string, T>& map) : Value(Object(std::vector<Member>(map.begin(), map.end()))) {}

  static Value Unknown();

  // The number with all the digits of that decimal text, which may have an exponent; nothing for any other text.
  static std::optional<Value> Number(std::string_view text);

  static Value List(std::vector<Value> elements);

  // Keeps the order and drops repeats. Elements that are not wholly known are never repeats.
  static Value Set(std::vector<Value> elements);

  // Sorts the members by name; of a name given twice the last counts.
  static Value Object(std::vector<Member> members);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }
  bool IsUnknown() const { return kind_ == Kind::kUnknown; }
  bool IsWhollyKnown() const;

  // Null, unknown, false, 0, "" or a collection without entries.
  bool IsZero() const;

  // A number without a fraction that fits 64 bits.
  bool IsWholeNumber() const;

  // Each gives zero for null, for unknown and for a value of another kind. Int drops a fraction and stops at its
  // limits.
  bool Bool() const;
  int64_t Int() const;
  double Float() const;
  const std::string& String() const;
  std::span<const Value> Elements() const;
  std::span<const Member> Members() const;
  std::vector<std::string> Strings() const;
  std::vector<int64_t> Ints() const;
  size_t Size() const;

  // A member or an element. One that is not there is null; one of an unknown value is unknown.
  const Value& operator[](std::string_view name) const;
  const Value& operator[](size_t index) const;

  // The same along a dotted key, as in "rule.0.name". A map's key may hold dots if it comes last.
  const Value& At(std::string_view key) const;

  // This object with one member replaced or added.
  [[nodiscard]] Value With(std::string_view name, Value member) const;

  // A bool, number or string as text; empty for anything else.
  std::string Text() const;

  // Sets compare in any order, and unknown equals unknown. Fractions compare as doubles, so that one which went
  // through Float still equals what the user wrote.
  bool operator==(const Value& other) const;
  size_t Hash() const;

 private:
  struct Contents;

  Value(Kind kind, Contents contents);

  template <class T>
  const T* Held() const;

  Kind kind_ = Kind::kNull;
  int64_t whole_ = 0;
  std::shared_ptr<const Contents> contents_;
};

}  // namespace orbisk::tf

template <>
struct std::hash<orbisk::tf::Value> {
  size_t operator()(const orbisk::tf::Value& value) const { return value.Hash(); }
};
