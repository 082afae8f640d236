#include "base/json_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/json_number.h"
#include "base/text.h"

namespace orbisk {
namespace {

constexpr std::string_view kLineSeparator = "\u2028";
constexpr std::string_view kParagraphSeparator = "\u2029";

std::string EscapeOf(char c) {
  constexpr std::string_view kMeanings = "\"\\\n\r\t";
  constexpr std::string_view kLetters = "\"\\nrt";
  const size_t which = kMeanings.find(c);
  if (which != std::string_view::npos) return {'\\', kLetters[which]};
  return fmt::format("\\u{:04x}", static_cast<int>(c));
}

// A control character, a quote, a backslash, an HTML character, or the first byte of U+2028 and U+2029.
constexpr auto kMayBeEscaped = [] {
  std::array<bool, 256> may{};
  for (int c = 0; c < ' '; ++c) may[c] = true;
  for (const unsigned char c : {'"', '\\', '<', '>', '&', '\xE2'}) may[c] = true;
  return may;
}();

// With both of its quotes.
size_t LengthOfString(std::string_view json) {
  size_t at = 1;
  while (json[at] != '"') at += json[at] == '\\' ? 2 : 1;
  return at + 1;
}

}  // namespace

void JsonWriter::Open(char bracket) {
  BeginValue();
  out_ += bracket;
  ++depth_;
  after_ = After::kOpening;
}

void JsonWriter::Close(char bracket) {
  --depth_;
  if (after_ != After::kOpening) BreakLine();
  out_ += bracket;
  after_ = After::kValue;
}

void JsonWriter::Key(std::string_view key) {
  String(key);
  EndKey();
}

void JsonWriter::String(std::string_view text) { Quoted(text, /*escaped_already=*/false); }

void JsonWriter::Literal(std::string_view text) {
  BeginValue();
  out_ += text;
}

void JsonWriter::Value(const Json& value) {
  switch (value.kind()) {
    case Json::Kind::kNull:
      return Literal("null");
    case Json::Kind::kBool:
      return Literal(value.Bool() ? "true" : "false");
    case Json::Kind::kNumber:
      return Literal(value.NumberText());
    case Json::Kind::kString:
      return String(value.String());
    case Json::Kind::kArray:
      Open('[');
      for (const Json& element : value.Elements()) Value(element);
      return Close(']');
    case Json::Kind::kObject:
      Open('{');
      for (const auto& [key, member] : value.Members()) {
        Key(key);
        Value(member);
      }
      return Close('}');
  }
}

void JsonWriter::CanonicalValue(const Json& value) {
  switch (value.kind()) {
    case Json::Kind::kNumber:
      return Literal(json_number::Canonical(value.NumberText()));
    case Json::Kind::kArray:
      Open('[');
      for (const Json& element : value.Elements()) CanonicalValue(element);
      return Close(']');
    case Json::Kind::kObject: {
      std::vector<const Json::Member*> sorted;
      sorted.reserve(value.Members().size());
      for (const auto& member : value.Members()) sorted.push_back(&member);
      std::ranges::sort(sorted, {}, &Json::Member::first);
      Open('{');
      for (const Json::Member* member : sorted) {
        Key(member->first);
        CanonicalValue(member->second);
      }
      return Close('}');
    }
    default:
      return Value(value);
  }
}

void JsonWriter::Raw(std::string_view json) {
  while (!json.empty()) json.remove_prefix(RawToken(json));
}

// Copies the first token and tells its length.
size_t JsonWriter::RawToken(std::string_view json) {
  const char c = json.front();
  if (c == '"') {
    const size_t length = LengthOfString(json);
    Quoted(json.substr(1, length - 2), /*escaped_already=*/true);
    return length;
  }
  if (const auto literal = json.substr(0, json.find_first_of("[]{}:, \t\r\n")); !literal.empty()) {
    Literal(literal);
    return literal.size();
  }
  if (c == '[' || c == '{') Open(c);
  if (c == ']' || c == '}') Close(c);
  if (c == ':') EndKey();
  return 1;
}

void JsonWriter::BeginValue() {
  if (after_ == After::kValue) out_ += ',';
  if (after_ != After::kKey) BreakLine();
  after_ = After::kValue;
}

void JsonWriter::EndKey() {
  out_ += style_.indent.empty() ? ":" : ": ";
  after_ = After::kKey;
}

void JsonWriter::BreakLine() {
  if (style_.indent.empty()) return;
  out_ += '\n';
  out_ += style_.prefix;
  for (int level = 0; level < depth_; ++level) out_ += style_.indent;
}

void JsonWriter::Quoted(std::string_view text, bool escaped_already) {
  BeginValue();
  out_ += '"';
  if (IsValidUtf8(text)) {
    AppendEscaped(text, escaped_already);
  } else {
    AppendEscaped(ToValidUtf8(text), escaped_already);
  }
  out_ += '"';
}

void JsonWriter::AppendEscaped(std::string_view text, bool escaped_already) {
  size_t copied = 0;
  const auto replace = [&](size_t at, size_t length, std::string_view escape) {
    out_.append(text, copied, at - copied).append(escape);
    copied = at + length;
  };
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (!kMayBeEscaped[static_cast<unsigned char>(c)]) continue;
    const bool syntax = static_cast<unsigned char>(c) < ' ' || c == '"' || c == '\\';
    const bool html = c == '<' || c == '>' || c == '&';
    if ((syntax && !escaped_already) || (html && style_.escape_html)) replace(at, 1, EscapeOf(c));
    if (c != kLineSeparator[0] || (escaped_already && !style_.escape_html)) continue;
    if (text.substr(at).starts_with(kLineSeparator)) replace(at, kLineSeparator.size(), "\\u2028");
    if (text.substr(at).starts_with(kParagraphSeparator)) replace(at, kParagraphSeparator.size(), "\\u2029");
  }
  out_.append(text, copied);
}

}  // namespace orbisk
