// The checks of the numbers and flags that the policy blocks hold as text.
#include "providers/imaging/value_checks.h"

#include <gmock/gmock.h>

namespace orbisk::imaging_provider {
namespace {

// The first refusal, or "".
std::string Refusal(const tf::Diagnostics& diagnostics) {
  // The empty case is tested first because front() on an empty list is undefined. Only the summary
  // is returned, so a refusal's other fields go uncompared.
  return diagnostics.all().empty() ? std::string() : diagnostics.all().front().summary;
}

constexpr char kNotInt[] = "incorrect attribute value type: expect int";
constexpr char kNotFloat[] = "incorrect attribute value type: expect float64";
constexpr char kNotBool[] = "incorrect attribute value type: expect boolean";

TEST(ValueChecks, IntegersAreDecimalAndFit32Bits) {
  // One sign and leading zeros are taken, and so are both ends of the range, -2147483648 and
  // 2147483647.
  for (const std::string_view text : {"85", "+7", "-7", "007", "2147483647", "-2147483648", "+0", "-0"}) {
    EXPECT_EQ(Refusal(ValidateIsTypeInt(tf::Value(text), {})), "") << text;
  }
  // Spaces are not trimmed, and a number one past either end gets the same refusal as malformed
  // text.
  for (const std::string_view text :
       {"", " 1", "1 ", "8.5", "1e3", "1_000", "0x10", "2147483648", "-2147483649", "+-5", "-+5", "++5", "+", "-"}) {
    EXPECT_EQ(Refusal(ValidateIsTypeInt(tf::Value(text), {})), kNotInt) << text;
  }
  EXPECT_EQ(ParseInt32("007"), 7);
}

TEST(ValueChecks, NumbersAreDecimalOrHexadecimalWithTheirWords) {
  // An underscore may stand between two digits, in the exponent too, and the words for infinity
  // and NaN are taken in different cases.
  for (const std::string_view text : {"0x1p-2", "0X1.8P+3", "1e3", "1E-3", "-Inf", "+infinity", "INF", "nan", "NaN",
                                      ".5", "5.", "1_000", "1_000.000_1", "1e1_0", "0x1_fp1_0"}) {
    EXPECT_EQ(Refusal(ValidateIsTypeFloat(tf::Value(text), {})), "") << text;
  }
  // Hexadecimal needs its "p" exponent, so "0x10" fails where "0x1p-2" passes. "1e400" is beyond
  // the largest double and is refused, not read as infinity. Infinity may carry a sign, NaN may
  // not.
  for (const std::string_view text : {"",    " 1",   "1 ",    "1e400", "-1e400", "1,5",  ".",      "e3",      "1e",
                                      "1e+", "0x10", "0x1.8", "0xp1",  "-nan",   "+NaN", "nan(1)", "infinit", "1__0",
                                      "_1",  "1_",   "1_.5",  "1._5",  "1_e5",   "1e_5", "0x1_p1", "0x_1p0"}) {
    EXPECT_EQ(Refusal(ValidateIsTypeFloat(tf::Value(text), {})), kNotFloat) << text;
  }
  // The exponent after "p" is a power of two: 1 * 2^-2 = 0.25.
  EXPECT_EQ(ParseDouble("0x1p-2"), 0.25);
  EXPECT_EQ(ParseDouble("1_000"), 1000);
}

TEST(ValueChecks, FlagsAreTrueOrFalse) {
  EXPECT_EQ(Refusal(ValidateIsTypeBool(tf::Value("true"), {})), "");
  EXPECT_EQ(Refusal(ValidateIsTypeBool(tf::Value("false"), {})), "");
  for (const std::string_view text : {"", "True", "TRUE", "1", "0", "t", "f", " true"}) {
    EXPECT_EQ(Refusal(ValidateIsTypeBool(tf::Value(text), {})), kNotBool) << text;
  }
}

TEST(ValueChecks, RangesPrintTheValueRead) {
  struct Case {
    // A bound left as nullopt is not checked, so with only a maximum of 100 even -2147483648
    // passes.
    std::optional<int32_t> min, max;
    std::string_view text;
    std::string_view refusal;
  };
  // Both bounds are inclusive. Text that is no 32-bit integer gets the type's refusal, not the
  // range's, and "+0003599" is printed as the parsed 3599.
  const Case kCases[] = {
      {3600, 604800, "3600", ""},
      {3600, 604800, "604800", ""},
      {3600, 604800, "3599", "provided value 3599 must be at least 3600"},
      {3600, 604800, "604801", "provided value 604801 must be at most 604800"},
      {3600, 604800, "+0003599", "provided value 3599 must be at least 3600"},
      {3600, 604800, "1h", kNotInt},
      {3600, 604800, "", kNotInt},
      {3600, 604800, "2147483648", kNotInt},
      {0, 2592000, "0", ""},
      {0, 2592000, "-1", "provided value -1 must be at least 0"},
      {0, 2592000, "2592001", "provided value 2592001 must be at most 2592000"},
      {1, 100, "0", "provided value 0 must be at least 1"},
      {1, 100, "101", "provided value 101 must be at most 100"},
      {std::nullopt, 100, "-2147483648", ""},
      {1, std::nullopt, "2147483647", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Refusal(StringAsIntBetween(c.min, c.max)(tf::Value(c.text), {})), c.refusal) << c.text;
  }
}

}  // namespace
}  // namespace orbisk::imaging_provider
