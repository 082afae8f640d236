#include "base/json_check.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/json.h"

// One walk over the text, with the place kept in a register: each step takes where it begins and gives where it ends,
// or null where the text is wrong there. Compact text, which most is, has no white space between tokens, so that
// costs one test at each; most strings end within the 32 bytes after their quote, which two loads of 16 bytes find.
namespace orbisk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

#if defined(__SSE2__)
__m128i SixteenAt(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// One bit for each byte that is a control character, a quote or a backslash.
unsigned StopsOf(__m128i bytes) {
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
  const __m128i specials =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, specials)));
}
#endif

class Checker {
 public:
  explicit Checker(std::string_view text) : begin_(text.data()), end_(text.data() + text.size()) {}

  bool Passes() const {
    // Whether each container that is open is an object, and whether the innermost is.
    std::array<bool, Json::kMaxDepth> objects;
    size_t depth = 0;
    bool object = false;
    const char* at = begin_;
    for (;;) {
      // A value comes next.
      char c = Next(at);
      if (c == '"') {
        if ((at = String(at)) == nullptr) return false;
      } else if (c == '{' || c == '[') {
        if (depth == Json::kMaxDepth) return false;
        const bool opened = c == '{';
        if (Next(++at) != (opened ? '}' : ']')) {
          objects[depth++] = object = opened;
          if (object && (at = Key(at)) == nullptr) return false;
          continue;
        }
        ++at;
      } else if ((at = Scalar(at)) == nullptr) {
        return false;
      }
      // A value has ended: a comma or the end of what holds it comes next, or at the top, the end of the text.
      for (;;) {
        c = Next(at);
        if (c == ',') {
          if (depth == 0) return false;
          ++at;
          if (object && (at = Key(at)) == nullptr) return false;
          break;
        }
        if (depth == 0 || c != (object ? '}' : ']')) return depth == 0 && at == end_;
        ++at;
        --depth;
        object = depth != 0 && objects[depth - 1];
      }
    }
  }

 private:
  // The byte at the place, or '\0' at the end, which begins and ends nothing.
  char At(const char* at) const { return at != end_ ? *at : '\0'; }

  // The first byte after any white space, which the place moves to.
  [[gnu::always_inline]] char Next(const char*& at) const {
    const char c = At(at);
    if (static_cast<unsigned char>(c) > ' ') return c;
    return At(at = AfterSpace(at));
  }

  [[gnu::noinline]] const char* AfterSpace(const char* at) const {
    while (at != end_ && (*at == ' ' || *at == '\n' || *at == '\t' || *at == '\r')) ++at;
    return at;
  }

  // A key and its colon.
  [[gnu::always_inline]] const char* Key(const char* at) const {
    if (Next(at) != '"' || (at = String(at)) == nullptr) return nullptr;
    if (at != end_ && *at == ':') return at + 1;
    return Next(at) == ':' ? at + 1 : nullptr;
  }

  // A string, from its opening quote.
  [[gnu::always_inline]] const char* String(const char* at) const {
    ++at;
#if defined(__SSE2__)
    if (end_ - at >= 32) {
      unsigned stops = StopsOf(SixteenAt(at));
      if (stops == 0) stops = StopsOf(SixteenAt(at + 16)) << 16;
      if (stops != 0) {
        at += std::countr_zero(stops);
        if (*at == '"') return at + 1;
      }
    }
#endif
    return RestOfString(at);
  }

  // Any string, from a place in it: plain runs, and between them escapes.
  [[gnu::noinline]] const char* RestOfString(const char* at) const {
    for (;;) {
      at = AfterPlain(at);
      if (at == end_) return nullptr;
      if (*at == '"') return at + 1;
      if (*at != '\\' || end_ - at < 2) return nullptr;
      switch (at[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
          at += 2;
          break;
        case 'u':
          if (end_ - at < 6 || !IsHex(at[2]) || !IsHex(at[3]) || !IsHex(at[4]) || !IsHex(at[5])) return nullptr;
          at += 6;
          break;
        default:
          return nullptr;
      }
    }
  }

  // Up to the first control character, quote or backslash.
  const char* AfterPlain(const char* at) const {
#if defined(__SSE2__)
    for (; end_ - at >= 16; at += 16) {
      if (const unsigned stops = StopsOf(SixteenAt(at)); stops != 0) return at + std::countr_zero(stops);
    }
#endif
    while (at != end_ && static_cast<unsigned char>(*at) >= ' ' && *at != '"' && *at != '\\') ++at;
    return at;
  }

  // A word or a number; what may follow it, the caller checks.
  [[gnu::noinline]] const char* Scalar(const char* at) const {
    if (at == end_) return nullptr;
    if (*at == 't') return Word(at, "true");
    if (*at == 'f') return Word(at, "false");
    if (*at == 'n') return Word(at, "null");
    if (*at == '-') ++at;
    if (at != end_ && *at == '0') {
      ++at;
    } else if ((at = Digits(at)) == nullptr) {
      return nullptr;
    }
    if (at != end_ && *at == '.' && (at = Digits(at + 1)) == nullptr) return nullptr;
    if (at != end_ && (*at == 'e' || *at == 'E')) {
      ++at;
      if (at != end_ && (*at == '+' || *at == '-')) ++at;
      at = Digits(at);
    }
    return at;
  }

  const char* Word(const char* at, std::string_view word) const {
    if (static_cast<size_t>(end_ - at) < word.size() || std::memcmp(at, word.data(), word.size()) != 0) return nullptr;
    return at + word.size();
  }

  // One digit or more.
  const char* Digits(const char* at) const {
    if (at == end_ || !IsDigit(*at)) return nullptr;
    while (at != end_ && IsDigit(*at)) ++at;
    return at;
  }

  const char* const begin_;
  const char* const end_;
};

}  // namespace

bool IsWellFormedJson(std::string_view text) { return Checker(text).Passes(); }

}  // namespace orbisk
