#include "providers/property/properties/rule_tape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text.h"

namespace orbisk::property_provider::rule_tape {
namespace {

// The walk goes no deeper than this, which options seldom come near.
constexpr int kDeepestWalked = 32;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past white space. Compact text, which most is, has none between tokens, so that costs a test or two.
[[gnu::always_inline]] inline const char* Space(const char* next, const char* end) {
  while (next != end && IsSpace(*next)) [[unlikely]]
    ++next;
  return next;
}

// Past the digits, or null for none.
[[gnu::always_inline]] inline const char* Digits(const char* next, const char* end) {
  const char* const first = next;
  while (next != end && IsDigit(*next)) ++next;
  return next == first ? nullptr : next;
}

// Past the number that begins there, written as the reader takes one, or null.
const char* Number(const char* next, const char* end) {
  if (*next == '-') ++next;
  if (next != end && *next == '0') {
    ++next;
  } else if (next = Digits(next, end); next == nullptr) {
    return nullptr;
  }
  if (next != end && *next == '.' && (next = Digits(next + 1, end)) == nullptr) return nullptr;
  if (next != end && (*next == 'e' || *next == 'E')) {
    ++next;
    if (next != end && (*next == '+' || *next == '-')) ++next;
    return Digits(next, end);
  }
  return next;
}

// Past a plain string of any length, from the byte after its quote, as Strings::Plain tells it.
const char* AnyString(const char* first, const char* end, std::string_view& content) {
  const char* next = first;
  bool high = false;
  for (; next != end; ++next) {
    const auto c = static_cast<unsigned char>(*next);
    if (c == '"' || c == '\\' || c < ' ') break;
    high |= c >= 0x80;
  }
  if (next == end || *next != '"') return nullptr;
  content = {first, static_cast<size_t>(next - first)};
  if (high && !IsValidUtf8(content)) return nullptr;
  return next + 1;
}

// Reads the strings of one walk: the bytes that it looks for are loaded once.
class Strings {
 public:
  // Past the string at the quote given, which the reader gives as it stands in the text, one without an escape and in
  // UTF-8, or null for any other, which is left to the reader. Most are short and ASCII, and end within the first
  // sixteen bytes: they cost no call, and one test of each byte, which also stops at those beyond ASCII. Where the
  // string ends is told from the bits of the bytes alone, with no load of the byte found.
  [[gnu::always_inline]] const char* Plain(const char* next, const char* end, std::string_view& content) const {
    const char* const first = next + 1;
#if defined(__SSE2__)
    for (const char* at = first; end - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, quote_)));
      // Bytes below a space, as signed bytes, are control characters or beyond ASCII.
      const auto others = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi8(space_, bytes), _mm_cmpeq_epi8(bytes, backslash_))));
      if ((quotes | others) != 0) {
        // Another stop before the first quote, or at the end with none, is the reader's.
        if ((others & (quotes ^ (quotes - 1))) != 0) break;
        const auto size = static_cast<size_t>(at - first) + static_cast<unsigned>(__builtin_ctz(quotes));
        content = {first, size};
        return first + size + 1;
      }
    }
#endif
    return AnyString(first, end, content);
  }

 private:
#if defined(__SSE2__)
  const __m128i quote_ = _mm_set1_epi8('"');
  const __m128i backslash_ = _mm_set1_epi8('\\');
  const __m128i space_ = _mm_set1_epi8(' ');
#endif
};

// The four bytes there as a word.
[[gnu::always_inline]] inline uint32_t Four(const char* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Past the literal that begins there, true, false or null, or null.
[[gnu::always_inline]] inline const char* Literal(const char* next, const char* end) {
  const auto left = static_cast<size_t>(end - next);
  switch (*next) {
    case 't':
      return left >= 4 && Four(next) == Four("true") ? next + 4 : nullptr;
    case 'f':
      return left >= 5 && Four(next + 1) == Four("alse") ? next + 5 : nullptr;
    default:
      return left >= 4 && Four(next) == Four("null") ? next + 4 : nullptr;
  }
}

}  // namespace

void Tape::Write(uint32_t index, JsonWriter& out) const {
  const Token& token = tokens_[index];
  switch (token.kind) {
    case Json::Kind::kString:
      return out.String(Text(index));
    case Json::Kind::kArray:
      out.Open('[');
      for (uint32_t element = index + 1; element < token.end; element = tokens_[element].end) Write(element, out);
      return out.Close(']');
    case Json::Kind::kObject:
      out.Open('{');
      for (uint32_t key = index + 1; key < token.end; key = tokens_[key + 1].end) {
        out.Key(Text(key));
        Write(key + 1, out);
      }
      return out.Close('}');
    case Json::Kind::kNull:
      return out.Literal("null");
    default:
      return out.Literal(Text(index));
  }
}

void Tape::ReadHolder(JsonReader& reader, Json::Kind kind) {
  const uint32_t before = used_;
  const std::string_view rest = reader.Rest();
  int deepest = 0;
  if (const size_t size = Walk(rest, deepest); size != 0) {
    reader.SkipChecked(rest.substr(0, size), deepest);
    return;
  }
  used_ = before;
  ReadOther(reader, kind);
}

size_t Tape::Walk(std::string_view text, int& deepest, std::string_view aside, const Tape* peer) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* next = begin;
  std::array<uint32_t, kDeepestWalked> open;  // The holders that are open, innermost last.
  int depth = 0;
  int most = 0;
  Token* tokens = tokens_.data();
  uint32_t used = used_;
  uint32_t room = room_;
  const auto grow = [&] {
    used_ = used;
    Grow();
    tokens = tokens_.data();
    room = room_;
  };
  const auto push = [&](Json::Kind kind, const char* at, size_t size) __attribute__((always_inline)) {
    if (used == room) [[unlikely]]
      grow();
    const uint32_t index = used++;
    tokens[index] = {.text = at, .size = static_cast<uint32_t>(size), .end = index + 1, .kind = kind};
    return index;
  };
  // Whether a token follows, which next then stands at.
  const auto token = [&]() __attribute__((always_inline)) {
    if (next == end) return false;
    if (static_cast<unsigned char>(*next) <= ' ') [[unlikely]] {
      next = Space(next, end);
      return next != end;
    }
    return true;
  };
  const Strings strings;
  std::string_view content;
  for (;;) {
    // A value comes next.
    if (!token()) return 0;
    const char c = *next;
    if (c == '"') {
      if (next = strings.Plain(next, end, content); next == nullptr) return 0;
      push(Json::Kind::kString, content.data(), content.size());
    } else if (c == '{' || c == '[') {
      if (depth == kDeepestWalked) return 0;
      const bool object = c == '{';
      const uint32_t holder = push(object ? Json::Kind::kObject : Json::Kind::kArray, next, 0);
      most = std::max(most, depth + 1);
      ++next;
      if (!token()) return 0;
      if (*next == (object ? '}' : ']')) {
        ++next;
        tokens[holder].written = static_cast<uint32_t>(next - tokens[holder].text);
      } else {
        open[depth++] = holder;
        tokens[holder].size = 1;
        if (object) goto key;
        continue;
      }
    } else if (c == 't' || c == 'f' || c == 'n') {
      const char* const at = next;
      if (next = Literal(next, end); next == nullptr) return 0;
      if (c == 'n') {
        push(Json::Kind::kNull, nullptr, 0);
      } else {
        push(Json::Kind::kBool, c == 't' ? "true" : "false", static_cast<size_t>(next - at));
      }
    } else {
      const char* const first = next;
      if (next = Number(next, end); next == nullptr) return 0;
      push(Json::Kind::kNumber, first, static_cast<size_t>(next - first));
    }
    // A value has ended.
  ended:
    for (;;) {
      if (depth == 0) {
        used_ = used;
        deepest = most;
        return static_cast<size_t>(next - begin);
      }
      if (!token()) return 0;
      Token& holder = tokens[open[depth - 1]];
      const bool object = holder.kind == Json::Kind::kObject;
      if (*next == ',') {
        ++next;
        ++holder.size;
        if (object) goto key;
        break;
      }
      if (*next != (object ? '}' : ']')) return 0;
      ++next;
      holder.end = used;
      holder.written = static_cast<uint32_t>(next - holder.text);
      --depth;
    }
    continue;
  key:
    if (!token() || *next != '"') return 0;
    if (next = strings.Plain(next, end, content); next == nullptr) return 0;
    // A member set aside is the reader's to read, and the object with it. Its last byte tells most keys from it.
    if (depth == 1 && content.size() == aside.size() && !aside.empty() &&
        (content.back() | 0x20) == (aside.back() | 0x20) && EqualFold(content, aside)) {
      return 0;
    }
    push(Json::Kind::kString, content.data(), content.size());
    if (next == end || *next != ':') {
      next = Space(next, end);
      if (next == end || *next != ':') return 0;
    }
    ++next;
    if (peer != nullptr && depth == 1) {
      next = Space(next, end);
      // Only a list or an object is taken.
      if (next == end || (*next != '{' && *next != '[')) continue;
      if (const uint32_t from = peer->HolderWritten(content, next, end); from != kAbsent) {
        const Token* const copied = &(*peer)[from];
        const uint32_t count = copied->end - from;
        while (room - used < count) grow();
        const uint32_t shift = used - from;
        for (uint32_t i = 0; i < count; ++i) {
          tokens[used + i] = copied[i];
          tokens[used + i].end += shift;
        }
        used += count;
        next += copied->written;
        // The peer's member nests no deeper than its whole rule.
        most = std::max(most, peer->deepest_);
        goto ended;
      }
    }
  }
}

uint32_t Tape::HolderWritten(std::string_view key, const char* from, const char* end) const {
  for (uint32_t member = 1; member < tokens_[0].end; member = tokens_[member + 1].end) {
    if (!SameText(Text(member), key)) continue;
    const Token& value = tokens_[member + 1];
    const bool holder = value.kind == Json::Kind::kArray || value.kind == Json::Kind::kObject;
    if (!holder || value.written == 0 || static_cast<size_t>(end - from) < value.written ||
        std::memcmp(from, value.text, value.written) != 0) {
      return kAbsent;
    }
    return member + 1;
  }
  return kAbsent;
}

void Tape::ReadOther(JsonReader& reader, Json::Kind kind) {
  switch (kind) {
    case Json::Kind::kNull:
      reader.Skip();
      Push(Json::Kind::kNull);
      break;
    case Json::Kind::kBool:
      Push(Json::Kind::kBool, reader.ReadBool() ? "true" : "false");
      break;
    case Json::Kind::kNumber:
      Push(Json::Kind::kNumber, reader.ReadNumber());
      break;
    case Json::Kind::kString:
      PushString(reader.ReadString());
      break;
    case Json::Kind::kArray: {
      const uint32_t list = Push(Json::Kind::kArray);
      uint32_t elements = 0;
      for (bool more = reader.FirstElement(); more; more = reader.NextElement()) {
        ++elements;
        Read(reader);
      }
      tokens_[list].size = elements;
      tokens_[list].end = Size();
      break;
    }
    case Json::Kind::kObject:
      const uint32_t object = Push(Json::Kind::kObject);
      uint32_t members = 0;
      for (auto key = reader.FirstKey(); key; key = reader.NextKey()) {
        ++members;
        PushString(*key);
        Read(reader);
      }
      tokens_[object].size = members;
      tokens_[object].end = Size();
  }
}

void Tape::Grow() {
  tokens_.resize(std::max<size_t>(2 * tokens_.size(), 64));
  room_ = static_cast<uint32_t>(tokens_.size());
}

std::string_view Tape::Keep(std::string_view text) {
  if (kept_used_ == kept_.size()) kept_.emplace_back();
  return kept_[kept_used_++].assign(text);
}

}  // namespace orbisk::property_provider::rule_tape
