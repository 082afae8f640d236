// Writes a JSON text piece by piece, placing the commas and the indentation. Most callers want Json::Dump or Encode.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace orbisk {

class JsonWriter {
 public:
  explicit JsonWriter(const JsonStyle& style) : style_(style) {}

  // With '[' and ']', or '{' and '}'.
  void Open(char bracket);
  void Close(char bracket);

  void Key(std::string_view key);
  void String(std::string_view text);

  // A number, true, false or null, as it stands.
  void Literal(std::string_view text);

  void Value(const Json& value);

  // As Value(value.Canonical()) writes it, without the copy.
  void CanonicalValue(const Json& value);

  // A text that CheckJson accepts. Its white space changes; its order, numbers and escapes stay.
  void Raw(std::string_view json);

  std::string Finish() && { return std::move(out_); }

 private:
  enum class After { kKey, kOpening, kValue };

  void BeginValue();
  void EndKey();
  void BreakLine();
  void Quoted(std::string_view text, bool escaped_already);
  void AppendEscaped(std::string_view text, bool escaped_already);
  // Writes the first character, escaped as the style asks, and tells how many bytes it took.
  size_t AppendFirstEscaped(std::string_view text, bool escaped_already);
  size_t RawToken(std::string_view json);

  JsonStyle style_;
  std::string out_;
  int depth_ = 0;
  After after_ = After::kKey;  // The outermost value, like one after a key, has nothing before it.
};

}  // namespace orbisk
