#include "toolkit/value/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orbisk::tf {
namespace {

// Enough to write out any double, yet too few for a short text to grow into a huge one.
constexpr int64_t kMaxPadding = 330;

// The digits times ten to the exponent. The digits neither begin nor end with a zero; zero itself has none.
struct Magnitude {
  std::string digits;
  int64_t exponent = 0;

  // How many digits stand before the point; negative for zeros after it.
  int64_t Point() const { return std::ssize(digits) + exponent; }
};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Removes a sign, and tells whether it was a minus.
bool TakeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

std::optional<int64_t> ParseExponent(std::string_view text) {
  const bool negative = TakeSign(text);
  int32_t size = 0;
  if (!AllDigits(text) || std::from_chars(text.begin(), text.end(), size).ec != std::errc()) return std::nullopt;
  return negative ? -size : size;
}

Magnitude WithoutOuterZeros(const std::string& digits, int64_t exponent) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const size_t end = digits.find_last_not_of('0') + 1;
  return {digits.substr(first, end - first), exponent + static_cast<int64_t>(digits.size() - end)};
}

std::optional<Magnitude> ParseMagnitude(std::string_view text) {
  const size_t mark = text.find_first_of("eE");
  auto exponent = mark == std::string_view::npos ? 0 : ParseExponent(text.substr(mark + 1));
  if (!exponent) return std::nullopt;
  std::string digits(text.substr(0, mark));
  if (const size_t point = digits.find('.'); point != std::string::npos) {
    digits.erase(point, 1);
    *exponent -= static_cast<int64_t>(digits.size() - point);
  }
  if (!AllDigits(digits)) return std::nullopt;
  Magnitude number = WithoutOuterZeros(digits, *exponent);
  if (std::abs(number.exponent) > INT32_MAX) return std::nullopt;
  return number;
}

std::string Spell(const Magnitude& number) {
  const int64_t point = number.Point();
  if (number.exponent > kMaxPadding || point < -kMaxPadding)
    return fmt::format("{}e{}", number.digits, number.exponent);
  if (number.exponent >= 0) return number.digits + std::string(number.exponent, '0');
  if (point <= 0) return "0." + std::string(-point, '0') + number.digits;
  return std::string(number.digits).insert(point, ".");
}

double Nearest(const Magnitude& number, const std::string& spelling) {
  double nearest = number.Point() > 0 ? HUGE_VAL : 0;  // Stays if the number is out of range.
  std::from_chars(spelling.data(), spelling.data() + spelling.size(), nearest);
  return nearest;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  const bool negative = TakeSign(text);
  const auto number = ParseMagnitude(text);
  if (!number) return std::nullopt;
  if (number->digits.empty()) return Decimal{"0"};
  const std::string spelling = Spell(*number);
  const double nearest = Nearest(*number, spelling);
  return Decimal{negative ? "-" + spelling : spelling, negative ? -nearest : nearest, number->exponent < 0};
}

}  // namespace orbisk::tf
