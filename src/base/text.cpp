/*
 * Decodes, compares, trims, splits, parses and prints texts. Work on whole characters goes through
 * ForEachCharacter, which cuts a text with FirstCharacter into valid UTF-8 sequences and single
 * stray bytes. These pieces are views that follow one another and cover the whole text, so
 * appending their bytes gives the text back. The parsers report bad input through Quote, which
 * escapes what a reader could not see. Calls share nothing but the C library locales, each made on
 * first use and then kept.
 */
#include "base/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include <locale.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orbisk {
namespace {

// Bytes from 0x80 up fall outside both ranges, whether char is signed or not, so UTF-8 sequences
// pass through whole.
char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One UTF-8 sequence, or else one stray byte.
struct Character {
  std::string_view bytes;
  // U+FFFD for a stray byte. A genuine U+FFFD in the text has the same code, so only the valid
  // flag tells the two apart.
  char32_t code;
  bool valid;
};

// The text must not be empty. E2 82 AC decodes as 2, then 2 << 6 | 2 = 0x82, then 0x82 << 6 | 0x2C
// = 0x20AC, the euro sign. When a sequence is broken, only its lead byte is given up, so decoding
// resumes at the next byte and a valid character there is not lost.
Character FirstCharacter(std::string_view text) {
  const unsigned char lead = text.front();
  if (lead < 0x80) return {text.substr(0, 1), lead, true};

  const Character stray{text.substr(0, 1), 0xFFFD, false};
  const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // Bytes below 0xC0 cannot lead a sequence, and those above 0xF4 would lead to codes beyond
  // U+10FFFF. The size test has to come before the loop, since substr would shorten a sequence cut
  // off by the end of the text without complaint.
  if (lead < 0xC0 || lead > 0xF4 || text.size() < size) return stray;
  // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for sizes 2, 3 and 4.
  char32_t code = lead & (0x7F >> size);
  for (const unsigned char byte : text.substr(1, size - 1)) {
    if ((byte & 0xC0) != 0x80) return stray;
    code = code << 6 | (byte & 0x3F);
  }
  // Indexed by size; the first two entries only fill places. A code below its entry was written
  // longer than it need be: C0 AF gives 0x2F, which belongs in one byte.
  constexpr char32_t kSmallestOfSize[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallestOfSize[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return stray;
  return {text.substr(0, size), code, true};
}

template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const Character character = FirstCharacter(text);
    visit(character);
    text.remove_prefix(character.bytes.size());
  }
}

// Eight bytes at a time, since every text that travels is checked and some are megabytes long.
std::string_view AfterAscii(std::string_view text) {
  // Sixty-four bytes at a time first: a long text, such as a rule tree, is mostly ASCII.
#if defined(__SSE2__)
  const char* at = text.data();
  const char* const end = at + text.size();
  for (; end - at >= 64; at += 64) {
    const auto sixteen = [at](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at) + i); };
    // The top bit of a byte survives the OR if it was set in that byte of any of the four, and
    // movemask gathers the top bits. A block that has one is not taken off; the narrower loops
    // below close in on the byte itself.
    const __m128i any = _mm_or_si128(_mm_or_si128(sixteen(0), sixteen(1)), _mm_or_si128(sixteen(2), sixteen(3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
  text.remove_prefix(at - text.data());
#endif
  for (uint64_t words[4]; text.size() >= sizeof words; text.remove_prefix(sizeof words)) {
    // Copied rather than read through a cast pointer, since the text may start at any address.
    std::memcpy(words, text.data(), sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080) break;
  }
  for (uint64_t word = 0; text.size() >= sizeof word; text.remove_prefix(sizeof word)) {
    std::memcpy(&word, text.data(), sizeof word);
    if (word & 0x8080808080808080) break;
  }
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80) text.remove_prefix(1);
  // Either empty or starting with a byte of 0x80 or more.
  return text;
}

bool IsSpace(char32_t c) {
  // Tab to carriage return are the five codes 9 to 13. The U+FFFD of a stray byte is no space, so
  // strays count as part of a word.
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Controls, odd blanks, formatting marks, private and reserved codes: what a reader could not see in a message.
bool IsInvisible(char32_t c) {
  constexpr std::pair<char32_t, char32_t> kRanges[] = {{0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
                                                       {0xE000, 0xF8FF},   {0xFDD0, 0xFDEF},   {0xFFF9, 0xFFFB},
                                                       {0xFFFE, 0xFFFF},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
                                                       {0xE0000, 0xE007F}, {0xF0000, 0x10FFFF}};
  // The plain space is the one blank that counts as visible.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c != ' ' && IsSpace(c)) || c == 0xAD || c == 0xFEFF) return true;
  return std::ranges::any_of(kRanges, [c](const auto& range) { return c >= range.first && c <= range.second; });
}

std::string Escaped(const Character& character) {
  constexpr std::string_view kSpecial = "\a\b\f\n\r\t\v\"\\";
  constexpr std::string_view kLetters = "abfnrtv\"\\";
  const char first = character.bytes.front();
  // The two strings run in parallel: a line feed is at index 3 of the first, and index 3 of the
  // second is n. Lead and stray bytes are 0x80 or more and never match here.
  if (const size_t at = kSpecial.find(first); at != kSpecial.npos) return {'\\', kLetters[at]};
  if (character.valid && !IsInvisible(character.code)) return std::string(character.bytes);
  if (character.bytes.size() == 1) return fmt::format("\\x{:02x}", static_cast<unsigned char>(first));
  const auto code = static_cast<uint32_t>(character.code);
  return code < 0x10000 ? fmt::format("\\u{:04x}", code) : fmt::format("\\U{:08x}", code);
}

Error InvalidSyntax(std::string_view text) { return Errorf("parsing {}: invalid syntax", Quote(text)); }

template <class Number>
Result<Number> ParseNumber(std::string_view text) {
  // from_chars takes a minus but no plus, so one plus is dropped first. "+-5" keeps its plus, or
  // it would pass as -5.
  const std::string_view digits = text.starts_with("+-") ? text : TrimPrefix(text, "+");
  Number number{};
  const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), number);
  // Syntax is judged before range: digits too many for the type but followed by a letter are a
  // syntax error, because end then stops at the letter.
  if (failure == std::errc::invalid_argument || end != digits.end()) return InvalidSyntax(text);
  if (failure != std::errc()) return Errorf("parsing {}: value out of range", Quote(text));
  return number;
}

}  // namespace

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), LowerOf);
  return lower;
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), UpperOf);
  return upper;
}

// Texts of different lengths are unequal; otherwise both sides are lowered byte by byte, without a
// copy.
bool EqualFold(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, LowerOf, LowerOf); }

// The lower case of a character's upper case, by the C library's tables, brings the forms of a letter together.
std::string FoldCase(std::string_view text) {
  // Made once, at the first call. If the locale cannot be had this is null, and characters beyond
  // ASCII then stay as they are.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::string folded;
  folded.reserve(text.size());
  ForEachCharacter(text, [&](const Character& character) {
    // Strays must be copied by their bytes, since their code would turn them into U+FFFD. U+0130
    // and U+0131 are kept out because the mappings below would take both to a plain i.
    if (character.code < 0x80) {
      folded += LowerOf(character.bytes.front());
    } else if (!character.valid || !utf8 || character.code == 0x130 || character.code == 0x131) {
      folded += character.bytes;
    } else {
      const auto wide = static_cast<wint_t>(character.code);
      // Raising first is what joins the forms: final sigma U+03C2 rises to U+03A3, which lowers to
      // U+03C3, while lowering alone would leave it as it is.
      AppendUtf8(static_cast<char32_t>(towlower_l(towupper_l(wide, utf8), utf8)), folded);
    }
  });
  return folded;
}

std::string LowerCase(std::string_view text) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::string lower;
  lower.reserve(text.size());
  ForEachCharacter(text, [&](const Character& character) {
    if (character.code < 0x80) {
      lower += LowerOf(character.bytes.front());
    } else if (!character.valid || !utf8) {
      lower += character.bytes;
    } else {
      AppendUtf8(static_cast<char32_t>(towlower_l(static_cast<wint_t>(character.code), utf8)), lower);
    }
  });
  return lower;
}

std::string UpperCase(std::string_view text) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  std::string upper;
  upper.reserve(text.size());
  ForEachCharacter(text, [&](const Character& character) {
    if (character.code < 0x80) {
      upper += UpperOf(character.bytes.front());
    } else if (!character.valid || !utf8) {
      upper += character.bytes;
    } else {
      AppendUtf8(static_cast<char32_t>(towupper_l(static_cast<wint_t>(character.code), utf8)), upper);
    }
  });
  return upper;
}

// One forward pass: begin stays at the first character that is no space, while end moves past each
// later one, so inner spaces are kept. " a b " gives "a b". A blank text gives an empty view that
// still points into the argument.
std::string_view TrimSpace(std::string_view text) {
  const char* begin = nullptr;
  const char* end = nullptr;
  ForEachCharacter(text, [&](const Character& character) {
    if (IsSpace(character.code)) return;
    if (!begin) begin = character.bytes.begin();
    end = character.bytes.end();
  });
  return begin ? std::string_view(begin, end) : text.substr(0, 0);
}

// The characters form a set of single bytes, not a prefix or suffix to match as a whole.
std::string_view Trim(std::string_view text, std::string_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
  // If nothing is left, find_last_not_of gives npos, and adding 1 wraps it to 0, which yields the
  // empty text.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view TrimPrefix(std::string_view text, std::string_view prefix) {
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

std::string_view TrimSuffix(std::string_view text, std::string_view suffix) {
  if (text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 for ever, so it is never looked for and the text comes
  // back as one piece. "a,,b" cut at "," gives "a", "" and "b".
  for (size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  bool in_word = false;
  ForEachCharacter(text, [&](const Character& character) {
    // A word opens on the step from space to non-space, so back() below always has a word to
    // extend.
    const bool was_in_word = std::exchange(in_word, !IsSpace(character.code));
    if (in_word && !was_in_word) words.emplace_back();
    if (in_word) words.back() += character.bytes;
  });
  return words;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // Inserted text is not searched again, and an empty from leaves the text unchanged.
  return Join(Split(text, from), to);
}

Result<int64_t> ParseInt(std::string_view text) { return ParseNumber<int64_t>(text); }

// Decimal digits with an optional point and exponent, or a hexadecimal mantissa that must have a binary exponent, or
// the words for infinity and not-a-number in any case. A number too small to hold is zero; one too large fails.
Result<double> ParseFloat(std::string_view text) {
  const bool negative = text.starts_with('-');
  const bool sign = negative || text.starts_with('+');
  // The sign is taken off by hand, as from_chars knows no plus and the hexadecimal prefix, which
  // it does not read either, stands after the sign.
  const std::string_view magnitude = text.substr(sign ? 1 : 0);
  const double one = negative ? -1 : 1;
  if (EqualFold(magnitude, "inf") || EqualFold(magnitude, "infinity")) return one * HUGE_VAL;
  if (!sign && EqualFold(magnitude, "nan")) return std::nan("");
  const bool hex = magnitude.size() > 2 && magnitude[0] == '0' && LowerOf(magnitude[1]) == 'x';
  const std::string_view digits = magnitude.substr(hex ? 2 : 0);
  // Shuts out what from_chars would still accept, such as a second minus in "--5" or its own
  // spellings of infinity and not-a-number.
  const bool starts_well = !digits.empty() && (IsDigit(digits.front()) || digits.front() == '.');
  if (!starts_well || (hex && digits.find_first_of("pP") == digits.npos)) return InvalidSyntax(text);
  // "0x1p4" arrives here as "1p4" and gives 1 * 2^4 = 16.
  const auto form = hex ? std::chars_format::hex : std::chars_format::general;
  double number = 0;
  const auto [end, failure] = std::from_chars(digits.begin(), digits.end(), number, form);
  if (failure == std::errc::invalid_argument || end != digits.end()) return InvalidSyntax(text);
  // Multiplying by the sign, rather than subtracting from zero, lets "-0" give negative zero.
  if (failure == std::errc()) return one * number;
  // Out of range either way; strtod tells which, by giving the largest number or next to nothing. Nothing here sets a
  // locale, so its decimal point is ".".
  if (std::fabs(std::strtod(std::string(magnitude).c_str(), nullptr)) < 1) return one * 0.0;
  return Errorf("parsing {}: value out of range", Quote(text));
}

Result<bool> ParseBool(std::string_view text) {
  constexpr std::string_view kTrue[] = {"1", "t", "T", "TRUE", "true", "True"};
  constexpr std::string_view kFalse[] = {"0", "f", "F", "FALSE", "false", "False"};
  // The match is exact, so mixed forms such as "tRUE" fail.
  if (std::ranges::count(kTrue, text)) return true;
  if (std::ranges::count(kFalse, text)) return false;
  return InvalidSyntax(text);
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  // Strays come out as ASCII escapes, so the result is valid UTF-8 whatever the input.
  ForEachCharacter(text, [&](const Character& character) { quoted += Escaped(character); });
  return quoted + '"';
}

std::string FormatFloat(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "+Inf" : "-Inf";
  const double size = std::abs(number);
  // Zero is named apart, since it lies below 1e-4 and would otherwise print as 0e+00.
  const bool plain = size == 0 || (size >= 1e-4 && size < 1e6);
  const auto form = plain ? std::chars_format::fixed : std::chars_format::scientific;
  // The shortest digits number at most 17; with sign, point, leading zeros or exponent they stay
  // below 32 characters, so to_chars has room.
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), number, form).ptr};
}

std::string FormatList(std::span<const std::string> items) { return "[" + Join(items, " ") + "]"; }

bool IsValidUtf8(std::string_view text) {
  // Skips a run of ASCII, then checks the one character that ended it, and so on until nothing is
  // left.
  while (!(text = AfterAscii(text)).empty()) {
    const Character character = FirstCharacter(text);
    if (!character.valid) return false;
    text.remove_prefix(character.bytes.size());
  }
  return true;
}

void AppendUtf8(char32_t code, std::string& text) {
  constexpr unsigned char kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
  // The number of bytes after the lead, which also picks the lead's marker bits. For U+20AC it is
  // 2, and the bytes are 0xE0 | 0x2 = E2, then 82 and AC.
  int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
  text += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
  while (trailing-- > 0) text += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
}

std::string ToValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  // Each stray byte gets its own mark, so a sequence cut off after two bytes gives two, and the
  // result can outgrow the reserved size.
  ForEachCharacter(text, [&](const Character& character) { valid += character.valid ? character.bytes : "\uFFFD"; });
  return valid;
}

}  // namespace orbisk
