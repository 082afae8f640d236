/*
 * Reads a number's text into sign, digits and decimal point, and writes it back from those in one
 * fixed layout. Conversions try std::from_chars first and turn to the decimal form where that
 * refuses the text or cannot tell too large from too small. Formatting takes the shortest digits
 * from std::to_chars and passes them through the same reader and writer, so both routes give the
 * same layout.
 */
#include "base/json_number.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace orbisk::json_number {
namespace {

constexpr int64_t kMostPlainDigits = 21;
constexpr int64_t kMostLeadingZeros = 5;
// Ten times this plus a digit still fits in int64_t, so capping after each digit prevents
// overflow.
constexpr int64_t kLargestExponent = int64_t{1} << 48;

// The exact value of a number: 0.<digits> times ten to the power of `point`. Zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t point = 0;

  bool saturated = false;  // The exponent was too large to hold, and `point` is not exact.

  // No digit lies past the point, and WriteMagnitude will use no exponent.
  bool IsPlainWhole() const { return std::ssize(digits) <= point && point <= kMostPlainDigits; }
};

// The whole text must be used: as an integer, "1.0" stops at the point and gives nothing.
template <class T>
std::optional<T> Convert(std::string_view text) {
  T number{};
  const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
  if (failure != std::errc() || end != text.end()) return std::nullopt;
  return number;
}

// Saturates, far beyond any exponent that matters.
int64_t ReadExponent(std::string_view text) {
  int64_t size = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') size = std::min(size * 10 + (c - '0'), kLargestExponent);
  }
  return text.contains('-') ? -size : size;
}

// For "-0.00120e3" the digits without the point are "000120", of which "12" is kept from index 3;
// point is 1 - 3 + 3 = 1, so the value is -0.12 times ten.
Decimal ReadDecimal(std::string_view text) {
  Decimal number{.negative = text.starts_with('-')};
  if (number.negative) text.remove_prefix(1);
  const auto mantissa = text.substr(0, text.find_first_of("eE"));
  const auto whole = mantissa.substr(0, mantissa.find('.'));
  std::string digits(mantissa);
  std::erase(digits, '.');
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return number;
  number.digits = digits.substr(first, digits.find_last_not_of('0') + 1 - first);
  const int64_t exponent = ReadExponent(text.substr(mantissa.size()));
  number.point = std::ssize(whole) - static_cast<int64_t>(first) + exponent;
  number.saturated = exponent == kLargestExponent || exponent == -kLargestExponent;
  return number;
}

// With digits "12", point 22 gives "1.2e+21", 4 gives "1200", 1 gives "1.2" and -1 gives "0.012".
std::string WriteMagnitude(std::string digits, int64_t point) {
  if (digits.empty()) return "0";
  if (point > kMostPlainDigits || point < -kMostLeadingZeros) {
    if (digits.size() > 1) digits.insert(1, ".");
    return fmt::format("{}e{:+}", digits, point - 1);
  }
  if (point <= 0) return "0." + std::string(-point, '0') + digits;
  if (point < std::ssize(digits)) return digits.insert(point, ".");
  return digits.append(point - digits.size(), '0');
}

std::string Write(const Decimal& number) {
  return (number.negative ? "-" : "") + WriteMagnitude(number.digits, number.point);
}

template <class T>
std::string Shortest(T number) {
  char text[32];
  const char* end = std::to_chars(std::begin(text), std::end(text), number, std::chars_format::scientific).ptr;
  return Write(ReadDecimal(std::string_view(text, end)));
}

template <class T>
std::optional<T> Nearest(std::string_view text) {
  if (const auto number = Convert<T>(text)) return number;
  // from_chars reports both extremes as out of range; a point of zero or less means a magnitude
  // below one, hence too small.
  return ReadDecimal(text).point <= 0 ? std::optional<T>(0) : std::nullopt;
}

}  // namespace

std::string Format(double number) { return Shortest(number); }
std::string Format(float number) { return Shortest(number); }

std::optional<int64_t> ToInt(std::string_view text) {
  if (const auto plain = Convert<int64_t>(text)) return plain;
  const Decimal number = ReadDecimal(text);
  // "1e3" becomes "1000" here; up to 21 digits can pass, so the second conversion still checks the
  // range.
  return number.IsPlainWhole() ? Convert<int64_t>(Write(number)) : std::nullopt;
}

std::optional<double> ToDouble(std::string_view text) { return Nearest<double>(text); }
std::optional<float> ToFloat(std::string_view text) { return Nearest<float>(text); }

std::string Canonical(std::string_view text) {
  // Zero goes on, so that "-0" becomes "0".
  if (Convert<int64_t>(text).value_or(0) != 0) return std::string(text);
  const Decimal exact = ReadDecimal(text);
  const auto nearest = ToDouble(text);
  if (nearest == 0.0) return "0";
  if (!nearest && exact.saturated) return std::string(text);  // Rewritten, it would name another number.
  // Whole numbers skip the double, which would round 12345678901234567890; "1e400" has no double
  // and is written from its digits as "1e+400".
  return exact.IsPlainWhole() || !nearest ? Write(exact) : Format(*nearest);
}

}  // namespace orbisk::json_number
