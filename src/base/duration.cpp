/*
 * Converts durations to and from text such as 1h2m3.5s, without floating point. Parsing sums pairs
 * of number and unit in 128-bit integers, so that overflow is seen before the result is narrowed.
 * Formatting works on the unsigned magnitude and puts the sign in front.
 */
#include <algorithm>

#include "base/text.h"
#include "base/time.h"

namespace orbisk {
namespace {

// Wide enough to hold any overflow of a Duration.
using Nanoseconds = __int128;

struct Unit {
  std::string_view name;
  Duration length;
};

// The micro sign and the Greek letter look alike, and both are written.
constexpr Unit kUnits[] = {{"ns", 1ns}, {"us", 1us}, {"\u00B5s", 1us}, {"\u03BCs", 1us},
                           {"ms", 1ms}, {"s", 1s},   {"m", 1min},      {"h", 1h}};

// Scale caps whole numbers here. The cap exceeds the longest Duration even when counted in
// nanoseconds, so capped input is still rejected, while the cap times one hour fits in 128 bits.
constexpr Nanoseconds kTooLong = Nanoseconds{1} << 64;

std::string_view TakeUntil(std::string_view& text, size_t end) {
  const std::string_view taken = text.substr(0, end);
  text.remove_prefix(taken.size());
  return taken;
}

// The number is digits with at most one point.
Nanoseconds Scale(std::string_view number, Duration unit) {
  Nanoseconds whole = 0;
  for (const char digit : TakeUntil(number, number.find('.'))) whole = std::min(whole * 10 + (digit - '0'), kTooLong);
  Nanoseconds numerator = 0;
  Nanoseconds denominator = 1;
  // Digits past the eighteenth are dropped, which keeps the products in range. For 1.5h, 5 *
  // 3.6e12 / 10 adds 1.8e12 nanoseconds.
  for (const char digit : TrimPrefix(number, ".").substr(0, 18)) {
    numerator = numerator * 10 + (digit - '0');
    denominator *= 10;
  }
  return whole * unit.count() + numerator * unit.count() / denominator;
}

// count / 10^places, without trailing zeros.
std::string Decimal(uint64_t count, size_t places) {
  // The padding leaves at least one digit before the point: with 3 places, 5 becomes 0005 and then
  // 0.005, and 1500 becomes 1.500 and then 1.5.
  std::string text = fmt::format("{:0{}}", count, places + 1);
  text.insert(text.size() - places, ".");
  text.erase(text.find_last_not_of('0') + 1);
  return std::string(TrimSuffix(text, "."));
}

std::string FormatLength(uint64_t nanoseconds) {
  constexpr uint64_t kMinute = Duration(1min).count();
  if (nanoseconds < 1'000) return fmt::format("{}ns", nanoseconds);
  if (nanoseconds < 1'000'000) return Decimal(nanoseconds, 3) + "\u00B5s";
  if (nanoseconds < 1'000'000'000) return Decimal(nanoseconds, 6) + "ms";
  const uint64_t minutes = nanoseconds / kMinute;
  const std::string seconds = Decimal(nanoseconds % kMinute, 9) + "s";
  if (minutes >= 60) return fmt::format("{}h{}m{}", minutes / 60, minutes % 60, seconds);
  return minutes > 0 ? fmt::format("{}m{}", minutes, seconds) : seconds;
}

}  // namespace

Result<Duration> ParseDuration(std::string_view text) {
  constexpr std::string_view kNumeric = "0123456789.";
  const auto invalid = [text] { return Errorf("time: invalid duration {}", Quote(text)); };
  const bool negative = text.starts_with('-');
  std::string_view rest = TrimPrefix(text, negative ? "-" : "+");
  if (rest == "0") return Duration::zero();

  Nanoseconds total = 0;
  // The body runs before the test for emptiness, so empty text or a lone sign is rejected for lack
  // of a number.
  do {
    const std::string_view number = TakeUntil(rest, rest.find_first_not_of(kNumeric));
    if (number.empty() || number == "." || std::ranges::count(number, '.') > 1) return invalid();
    const std::string_view name = TakeUntil(rest, rest.find_first_of(kNumeric));
    if (name.empty()) return Errorf("time: missing unit in duration {}", Quote(text));
    const Unit* unit = std::ranges::find(kUnits, name, &Unit::name);
    if (unit == std::end(kUnits)) return Errorf("time: unknown unit {} in duration {}", Quote(name), Quote(text));
    total += Scale(number, unit->length);
    // The negative range reaches one nanosecond further, so `negative` adds 1 to the limit.
    if (total > Nanoseconds{Duration::max().count()} + negative) return invalid();
  } while (!rest.empty());
  return Duration(static_cast<int64_t>(negative ? -total : total));
}

std::string FormatDuration(Duration duration) {
  const auto count = static_cast<uint64_t>(duration.count());
  if (count == 0) return "0s";
  // Negating the unsigned count wraps around, which gives the right magnitude even for
  // Duration::min(), whose positive counterpart does not fit.
  return duration < 0s ? "-" + FormatLength(-count) : FormatLength(count);
}

}  // namespace orbisk
