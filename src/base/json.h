// JSON values. A parsed value keeps the order of its members and the text of its numbers.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.h"

namespace orbisk {

struct JsonStyle {
  std::string_view indent;  // For each level; empty writes one compact line.
  std::string_view prefix;  // Before each line but the first.
  bool escape_html = true;  // <, > and & as \u003c, \u003e and \u0026.
};

inline constexpr JsonStyle kTwoBlanks{.indent = "  "};

class Json {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  // Of arrays and objects in a text. Everything that walks a value recurses, so this bounds the stack.
  static constexpr int kMaxDepth = 512;

  Json() = default;
  Json(std::same_as<bool> auto flag) : value_(flag) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T number) : value_(Number{std::to_string(number)}) {}
  Json(double number);  // Null unless finite.
  Json(std::string text) : value_(std::move(text)) {}
  Json(std::string_view text) : value_(std::string(text)) {}
  Json(const char* text) : value_(std::string(text)) {}
  Json(Array elements) : value_(std::move(elements)) {}
  Json(Object members) : value_(std::move(members)) {}

  // Of a key given twice the last counts. Nesting is limited, and the error never quotes the text at length.
  // Invalid UTF-8 and lone surrogates become U+FFFD.
  static Result<Json> Parse(std::string_view text);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::kNull; }
  bool IsBool() const { return kind() == Kind::kBool; }
  bool IsNumber() const { return kind() == Kind::kNumber; }
  bool IsString() const { return kind() == Kind::kString; }
  bool IsArray() const { return kind() == Kind::kArray; }
  bool IsObject() const { return kind() == Kind::kObject; }

  // Each gives zero for a value of another kind.
  bool Bool() const;
  double Float() const;
  std::string_view NumberText() const;
  const std::string& String() const;
  const Array& Elements() const;
  const Object& Members() const;

  // Nothing unless this is a whole number that fits.
  std::optional<int64_t> Int() const;

  // A member, or null when there is none. Like Set and Erase, these search the members one by one.
  const Json& operator[](std::string_view key) const;
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);

  // Each first turns a value of another kind into an empty one of its own.
  Array& MutableElements();
  Object& MutableMembers();
  void Set(std::string_view key, Json value);

  void Erase(std::string_view key);

  // As it is held.
  std::string Dump(const JsonStyle& style = {}) const;

  // With keys sorted and numbers in their shortest form, at every depth.
  Json Canonical() const;

  // Members compare in any order, and numbers by value.
  bool operator==(const Json& other) const;

 private:
  friend class JsonReader;

  struct Number {
    std::string text;

    bool operator==(const Number& other) const;
  };

  explicit Json(Number number) : value_(std::move(number)) {}

  std::variant<std::monostate, bool, Number, std::string, Array, Object> value_;
};

// JSON that a record carries without looking into it: read as its exact text, written in the enclosing style.
struct RawJson {
  std::string text;

  bool operator==(const RawJson&) const = default;
};

}  // namespace orbisk
