/*
 * Parses JSON in place by moving one pointer through the text, and builds nothing from it.
 * StringsWrittenAsTheyStand screens a whole text for what would force a rewrite, and the walks of
 * CompactForm rest on the same condition: String takes the next quote as the end, which is right
 * only where no backslash occurs. A step that does not match fails, and the failure passes up
 * until the walk returns a size of 0. BehaviorList and LeafRule each start a walker of their own,
 * so no position outlives a call.
 */
#include "providers/property/properties/rule_compact_form.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text.h"

namespace orbisk::property_provider {
namespace {

#if defined(__x86_64__)
// Whether a text whose size is a multiple of 32 holds a backslash, or an HTML character where the style escapes them,
// in one pass of 32 bytes at a time; and whether it holds a byte beyond ASCII.
__attribute__((target("avx2"))) bool WideStops(const char* text, size_t size, bool escape_html, bool& beyond_ascii) {
  // `seen` gathers the OR of all bytes, so a top bit set in any of them survives to the end;
  // `stops` gathers the matches. Neither loop leaves early, and a size of 0 gives false for both.
  __m256i seen = _mm256_setzero_si256(), stops = _mm256_setzero_si256();
  const __m256i backslash = _mm256_set1_epi8('\\'), less = _mm256_set1_epi8('<'), greater = _mm256_set1_epi8('>'),
                ampersand = _mm256_set1_epi8('&');
  if (escape_html) {
    for (size_t at = 0; at < size; at += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
      seen = _mm256_or_si256(seen, bytes);
      stops = _mm256_or_si256(
          stops,
          _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, backslash), _mm256_cmpeq_epi8(bytes, less)),
                          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, greater), _mm256_cmpeq_epi8(bytes, ampersand))));
    }
  } else {
    for (size_t at = 0; at < size; at += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
      seen = _mm256_or_si256(seen, bytes);
      stops = _mm256_or_si256(stops, _mm256_cmpeq_epi8(bytes, backslash));
    }
  }
  beyond_ascii = _mm256_movemask_epi8(seen) != 0;
  return _mm256_movemask_epi8(stops) != 0;
}
#endif

}  // namespace

// The cheap searches come first. Only a text with a byte beyond ASCII pays for the UTF-8 check and
// the searches for the two line separators, which cannot occur in ASCII.
bool StringsWrittenAsTheyStand(std::string_view text, bool escape_html) {
  // Where the processor allows, most of the text is looked at in one pass, and the rest as follows.
  size_t at = 0;
  uint64_t seen = 0;
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    // Rounded down to whole blocks: of 100 bytes, 96 are read here and the last 4 by the loops
    // below.
    at = text.size() / 32 * 32;
    bool beyond_ascii = false;
    if (WideStops(text.data(), at, escape_html, beyond_ascii)) return false;
    // One top bit is enough, as the mask below tests that of each byte in the word.
    if (beyond_ascii) seen = 0x80;
  }
#endif
  // The search begins at `at`, past what the wide pass has covered, or at 0 where that pass did
  // not run.
  for (const char c : escape_html ? std::string_view("\\<>&") : std::string_view("\\")) {
    if (text.find(c, at) != std::string_view::npos) return false;
  }
#if defined(__SSE2__)
  __m128i bytes_seen = _mm_setzero_si128();
  for (; text.size() - at >= 16; at += 16) {
    bytes_seen = _mm_or_si128(bytes_seen, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)));
  }
  if (_mm_movemask_epi8(bytes_seen) != 0) seen = 0x80;
#endif
  for (; text.size() - at >= 8; at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    seen |= word;
  }
  for (; at < text.size(); ++at) seen |= static_cast<unsigned char>(text[at]);
  const bool ascii = (seen & 0x8080808080808080) == 0;
  // These look at the whole text, not from `at`, since a character of several bytes may straddle a
  // block's edge.
  return ascii || (IsValidUtf8(text) && text.find("\u2028") == std::string_view::npos &&
                   text.find("\u2029") == std::string_view::npos);
}

namespace compact_form {
namespace {

// One walk, from where the text begins.
class CompactForm {
 public:
  explicit CompactForm(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  // An empty list gives 0, as at least one behaviour must pass. What follows the closing bracket
  // is not looked at: `[{"name":"a","options":{}}]` gives 27 whatever comes after it.
  size_t BehaviorList() {
    const char* const start = at_;
    if (!Take('[')) return 0;
    do {
      if (!Behavior()) return 0;
    } while (Take(','));
    return Take(']') ? static_cast<size_t>(at_ - start) : 0;
  }

  // Members may come in any order, as each goes to the slot of its field. Bits are only added to
  // `written`, so the caller clears it first; after a result of 0, it and `members` may be partly
  // filled.
  size_t Rule(Span (&members)[std::size(kRuleKeys)], uint32_t& written) {
    const char* const start = at_;
    if (!Take('{')) return 0;
    if (Take('}')) return 2;
    // Holds the members left out as well as those kept, so a second `"children":[]` fails although
    // neither would be written.
    uint32_t seen = 0;
    do {
      const char* const member = at_;
      const RuleField field = Key();
      if (field == RuleField::kOther || (seen & (uint32_t{1} << static_cast<int>(field))) != 0) return 0;
      seen |= uint32_t{1} << static_cast<int>(field);
      switch (field) {
        case RuleField::kBehaviors:
        case RuleField::kCriteria:
          // Here `continue` goes to the loop's condition, which takes the comma, and so passes
          // over the recording of the member below.
          if (Take("[]") || Take("null")) continue;
          if (BehaviorList() == 0) return 0;
          break;
        case RuleField::kChildren:
          if (!Take("[]")) return 0;
          continue;
        case RuleField::kOptions:
          if (!Take("{}")) return 0;
          continue;
        case RuleField::kCriteriaLocked:
          if (Take("false")) continue;
          if (!Take("true")) return 0;
          break;
        default: {
          std::string_view text;
          if (!String(text)) return 0;
          if (text.empty() && field != RuleField::kName) continue;
          break;
        }
      }
      // The span starts at the key's quote: `"name":"x"` is recorded with a size of 10.
      members[static_cast<size_t>(field)] = {member, static_cast<size_t>(at_ - member)};
      written |= uint32_t{1} << static_cast<int>(field);
    } while (Take(','));
    return Take('}') ? static_cast<size_t>(at_ - start) : 0;
  }

 private:
  // The field of the key and colon that come next, by its key exactly, or kOther.
  RuleField Key() {
    // Two bytes are needed, as the one after the quote is read without another check.
    if (end_ - at_ < 2 || *at_ != '"') return RuleField::kOther;
    ++at_;
    switch (*at_) {
      case 'a':
        if (Take(R"(advancedOverride":)")) return RuleField::kAdvancedOverride;
        break;
      case 'b':
        if (Take(R"(behaviors":)")) return RuleField::kBehaviors;
        break;
      case 'c':
        if (Take(R"(criteria":)")) return RuleField::kCriteria;
        if (Take(R"(criteriaMustSatisfy":)")) return RuleField::kCriteriaMustSatisfy;
        if (Take(R"(children":)")) return RuleField::kChildren;
        if (Take(R"(comments":)")) return RuleField::kComments;
        if (Take(R"(criteriaLocked":)")) return RuleField::kCriteriaLocked;
        break;
      case 'n':
        if (Take(R"(name":)")) return RuleField::kName;
        break;
      case 'o':
        if (Take(R"(options":)")) return RuleField::kOptions;
        break;
      case 't':
        if (Take(R"(templateUuid":)")) return RuleField::kTemplateUuid;
        if (Take(R"(templateLink":)")) return RuleField::kTemplateLink;
        break;
      case 'u':
        if (Take(R"(uuid":)")) return RuleField::kUUID;
        break;
    }
    return RuleField::kOther;
  }

  bool Behavior() {
    std::string_view text;
    if (!Take('{')) return false;
    // The result is ignored because the member is optional. `"locked":false` is not taken here, so
    // the name expected next fails it.
    Take(R"("locked":true,)");
    if (!Take(R"("name":)") || !String(text) || !Take(R"(,"options":)")) return false;
    // Object steps over its first character unchecked, so the brace is made sure of here.
    if (!Take("null") && !(at_ != end_ && *at_ == '{' && Object(kDepth))) return false;
    if (Take(R"(,"uuid":)") && (!String(text) || text.empty())) return false;
    if (Take(R"(,"templateUuid":)") && (!String(text) || text.empty())) return false;
    return Take('}');
  }

  // A value, and in a list or an object, a string, the most common, without a call.
  bool Value(int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '"': {
        std::string_view text;
        return String(text);
      }
      case '{':
        return Object(depth);
      case '[':
        return List(depth);
      case 't':
        return Take("true");
      case 'f':
        return Take("false");
      case 'n':
        return Take("null");
      default:
        return Number();
    }
  }

  [[gnu::always_inline]] bool Element(int depth) {
    std::string_view text;
    return at_ != end_ && *at_ == '"' ? String(text) : Value(depth);
  }

  // An empty object passes even at depth 0, while one with members needs a level left, which
  // bounds the recursion.
  bool Object(int depth) {
    ++at_;
    if (Take('}')) return true;
    std::string_view last, key;
    if (depth == 0 || !String(last) || !Take(':') || !Element(depth - 1)) return false;
    while (Take(',')) {
      // The order is strict, so a key equal to the last one fails just as one out of order does.
      if (!String(key) || !Before(last, key) || !Take(':') || !Element(depth - 1)) return false;
      last = key;
    }
    return Take('}');
  }

  bool List(int depth) {
    ++at_;
    if (Take(']')) return true;
    if (depth == 0) return false;
    do {
      if (!Element(depth - 1)) return false;
    } while (Take(','));
    return Take(']');
  }

  // A whole number other than zero with at most 18 digits, or 0, as CanonicalAlready has it.
  bool Number() {
    // `-0` fails here, and `007` fails at the end, where a digit follows the zero. Eighteen digits
    // stay below the limit of a signed 64-bit integer.
    const bool negative = Take('-');
    if (Take('0')) {
      if (negative) return false;
    } else {
      const char* const digits = at_;
      while (at_ != end_ && IsDigit(*at_)) ++at_;
      if (at_ == digits || at_ - digits > 18) return false;
    }
    return at_ == end_ || (!IsDigit(*at_) && *at_ != '.' && *at_ != 'e' && *at_ != 'E');
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Whether a key comes before another, as the encoder orders them.
  static bool Before(std::string_view a, std::string_view b) {
    // Differing first bytes settle the order without a full comparison. They are compared
    // unsigned, as string_view compares, so bytes beyond ASCII come after ASCII ones.
    if (!a.empty() && !b.empty() && a.front() != b.front()) {
      return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front());
    }
    return a < b;
  }

  // A string, whose text between its quotes it gives. Its end is the next quote, as it holds no escape; a control
  // character before that fails it.
  [[gnu::always_inline]] bool String(std::string_view& text) {
    if (!Take('"')) return false;
    const char* const start = at_;
#if defined(__SSE2__)
    for (; end_ - at_ >= 16; at_ += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_));
      // A byte equals its minimum with 0x1F only if it is at most 0x1F: a tab, 0x09, is marked,
      // and `A`, 0x41, is not. The minimum is unsigned, so bytes of UTF-8 beyond ASCII pass.
      const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                         _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes));
      if (const int found = _mm_movemask_epi8(stops); found != 0) {
        at_ += std::countr_zero(static_cast<unsigned>(found));
        return EndString(start, text);
      }
    }
#endif
    constexpr uint64_t kEach = 0x0101010101010101;
    for (; end_ - at_ >= 8; at_ += 8) {
      uint64_t word;
      std::memcpy(&word, at_, 8);
      // The XOR turns each quote into a zero byte, which the subtraction below then marks in its
      // top bit.
      const uint64_t quotes = word ^ kEach * '"';
      // The first byte that is marked is a quote or a control character; later ones may be marked wrongly.
      if (const uint64_t found = (((quotes - kEach) & ~quotes) | ((word - kEach * ' ') & ~word)) & kEach * 0x80;
          found != 0) {
        // A mark in the third byte is bit 23, and 23 / 8 moves on by 2. This counts the word's
        // lowest byte as the first in the text, as on a little-endian processor.
        at_ += std::countr_zero(found) / 8;
        return EndString(start, text);
      }
    }
    while (at_ != end_ && *at_ != '"' && static_cast<unsigned char>(*at_) >= ' ') ++at_;
    return at_ != end_ && EndString(start, text);
  }

  // At the quote that ends a string, or a control character, which fails it.
  bool EndString(const char* start, std::string_view& text) {
    if (*at_ != '"') return false;
    // The view ends before the quote, and the pointer moves past it.
    text = std::string_view(start, at_++);
    return true;
  }

  bool Take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  template <size_t kSize>
  [[gnu::always_inline]] bool Take(const char (&word)[kSize]) {
    // The array's size counts the terminating null, so `"[]"` has a kSize of 3 and takes 2 bytes.
    // A word that does not match leaves the pointer in place, so that callers can try one after
    // another.
    constexpr auto size = static_cast<ptrdiff_t>(kSize - 1);
    if (end_ - at_ < size || std::memcmp(at_, word, size) != 0) return false;
    at_ += size;
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

size_t BehaviorList(std::string_view text) { return CompactForm(text).BehaviorList(); }

size_t LeafRule(std::string_view text, Span (&members)[std::size(kRuleKeys)], uint32_t& written) {
  return CompactForm(text).Rule(members, written);
}

}  // namespace compact_form
}  // namespace orbisk::property_provider
