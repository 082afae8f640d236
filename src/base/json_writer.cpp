#include "base/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/json_number.h"
#include "base/text.h"

namespace orbisk {
namespace {

constexpr std::string_view kLineSeparator = "\u2028";
constexpr std::string_view kParagraphSeparator = "\u2029";

// The text between quotes, with one look at the room left. (The size that GCC 12 gives the function is not always
// the one asked for.)
void AppendQuoted(std::string& out, std::string_view text) {
  const size_t at = out.size();
  const size_t size = at + text.size() + 2;
  out.resize_and_overwrite(size, [&](char* bytes, size_t) {
    bytes[at] = '"';
    std::memcpy(bytes + at + 1, text.data(), text.size());
    bytes[size - 1] = '"';
    return size;
  });
}

// The escape of an ASCII character that has one: a letter where JSON has one, else its code.
std::string_view EscapeOf(char c) {
  static constexpr auto kCodes = [] {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::array<std::array<char, 6>, 128> codes{};
    for (size_t c = 0; c < codes.size(); ++c) codes[c] = {'\\', 'u', '0', '0', kDigits[c >> 4], kDigits[c & 15]};
    return codes;
  }();
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {kCodes[static_cast<unsigned char>(c)].data(), kCodes[0].size()};
  }
}

// How many bytes the text begins with that no style escapes: a control character, a quote, a backslash, an HTML
// character, or the first byte of U+2028 and U+2029 ends them. With kAscii, so does any byte beyond ASCII, which may
// belong to invalid UTF-8. Most strings are short; a long one goes sixteen bytes at a time where the processor has
// the instructions for it.
template <bool kAscii>
size_t PlainPrefix(std::string_view text) {
  static constexpr auto kStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < ' '; ++c) stops[c] = true;
    for (const unsigned char c : {'"', '\\', '<', '>', '&', '\xE2'}) stops[c] = true;
    for (int c = 0x80; kAscii && c < 0x100; ++c) stops[c] = true;
    return stops;
  }();
  size_t at = 0;
#if defined(__SSE2__)
  for (; text.size() - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const auto equal = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
    const __m128i syntax = _mm_or_si128(controls, _mm_or_si128(equal('"'), equal('\\')));
    const __m128i html = _mm_or_si128(equal('<'), _mm_or_si128(equal('>'), equal('&')));
    // The high bit of a byte beyond ASCII is its sign.
    const __m128i others = kAscii ? _mm_cmplt_epi8(bytes, _mm_setzero_si128()) : equal('\xE2');
    const __m128i stops = _mm_or_si128(_mm_or_si128(syntax, html), others);
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0) {
      return at + std::countr_zero(mask);
    }
  }
#endif
  const auto stops = [&](size_t at) { return kStops[static_cast<unsigned char>(text[at])]; };
  for (; text.size() - at >= 4; at += 4) {
    if (stops(at) || stops(at + 1) || stops(at + 2) || stops(at + 3)) break;
  }
  while (at < text.size() && !stops(at)) ++at;
  return at;
}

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

// Most strings are ASCII with nothing to escape, and are copied as they stand. Past that, such bytes change neither by
// escaping nor by making the text valid UTF-8.
void JsonWriter::Quoted(std::string_view text, bool escaped_already) {
  BeginValue();
  const size_t plain = PlainPrefix<true>(text);
  if (plain == text.size()) return AppendQuoted(out_, text);
  out_ += '"';
  out_.append(text.data(), plain);
  text.remove_prefix(plain);
  if (IsValidUtf8(text)) {
    AppendEscaped(text, escaped_already);
  } else {
    AppendEscaped(ToValidUtf8(text), escaped_already);
  }
  out_ += '"';
}

// A run at a time.
void JsonWriter::AppendEscaped(std::string_view text, bool escaped_already) {
  for (size_t plain = PlainPrefix<false>(text); plain < text.size(); plain = PlainPrefix<false>(text)) {
    out_.append(text.data(), plain);
    text.remove_prefix(plain);
    text.remove_prefix(AppendFirstEscaped(text, escaped_already));
  }
  out_ += text;
}

size_t JsonWriter::AppendFirstEscaped(std::string_view text, bool escaped_already) {
  const char c = text.front();
  const bool syntax = static_cast<unsigned char>(c) < ' ' || c == '"' || c == '\\';
  const bool html = c == '<' || c == '>' || c == '&';
  if ((syntax && !escaped_already) || (html && style_.escape_html)) {
    out_ += EscapeOf(c);
    return 1;
  }
  if (c == kLineSeparator[0] && (!escaped_already || style_.escape_html)) {
    for (const auto& [character, escape] : {std::pair{kLineSeparator, "\\u2028"}, {kParagraphSeparator, "\\u2029"}}) {
      if (!text.starts_with(character)) continue;
      out_ += escape;
      return character.size();
    }
  }
  out_ += c;
  return 1;
}

}  // namespace orbisk
