/*
 * Reads and writes durations and times in text, and checks the reasons given for refusing them.
 * One instant, kLeapDay, serves as the reference for the layouts, being a date that exists only in
 * leap years with a fraction of a second whose last zero shows how each layout treats it.
 */
#include "base/time.h"

#include <gmock/gmock.h>

#include "tests/support/outcome.h"

namespace orbisk {
namespace {

using test::Outcome;

constexpr Time kLeapDay = std::chrono::sys_days(2024y / 2 / 29) + 13h + 4min + 5s + 120ms;

TEST(Durations, AreReadAndWritten) {
  // ".5h" is 1800 seconds and "1." is one more, hence 1801. The last row is the lowest 64-bit
  // count, whose magnitude has no positive counterpart, so it cannot be read as a positive number
  // and then negated.
  const std::tuple<const char*, Duration, const char*> cases[] = {
      {"0", 0s, "0s"},
      {"90m", 90min, "1h30m0s"},
      {"+.5h1.s", 1801s, "30m1s"},
      {"-1.5s", -1500ms, "-1.5s"},
      {"10s", 10s, "10s"},
      {"100ms", 100ms, "100ms"},
      {"1us500ns", 1500ns, "1.5\u00B5s"},
      {"-9223372036854775808ns", Duration::min(), "-2562047h47m16.854775808s"},
  };
  for (const auto& [text, duration, written] : cases) {
    // -1ns is the value of no row, so a text that is refused shows as a mismatch.
    EXPECT_EQ(ParseDuration(text).ValueOr(-1ns), duration) << text;
    EXPECT_EQ(FormatDuration(duration), written);
  }
}

TEST(Durations, AreRefusedWithAReason) {
  EXPECT_EQ(Outcome(ParseDuration("10")), R"(time: missing unit in duration "10")");
  EXPECT_EQ(Outcome(ParseDuration("1d")), R"(time: unknown unit "d" in duration "1d")");
  // 2562048h is just past the longest duration, a little under 2562048 hours, and counts as
  // invalid rather than wrapping round.
  for (const char* text : {"", "-", "h", ".s", "1.2.3s", "2562048h", "99999999999999999999999999999999999999999h"}) {
    EXPECT_EQ(Outcome(ParseDuration(text)), fmt::format(R"(time: invalid duration "{}")", text));
  }
}

TEST(Times, AreWrittenAndReadByLayout) {
  // A layout is the reference time, Monday 2 January 2006 at 15:04:05, as the result should look.
  // Nines in the fraction drop trailing zeros, giving .12, while noughts keep their width, giving
  // .120.
  const std::pair<const char*, const char*> cases[] = {
      {"2006-01-02T15:04:05.999999999Z07:00", "2024-02-29T13:04:05.12Z"},
      {"20060102T15:04:05.000-0700", "20240229T13:04:05.120+0000"},
      {"Mon, 2 Jan 06 3:4:5.9999PM MST", "Thu, 29 Feb 24 1:4:5.12PM UTC"},
      {"Monday January 02 2006 15.04.05.00", "Thursday February 29 2024 13.04.05.12"},
  };
  for (const auto& [layout, text] : cases) {
    EXPECT_EQ(FormatTime(layout, kLeapDay), text);
    EXPECT_EQ(ParseTime(layout, text).ValueOr(Time()), kLeapDay) << text;
  }
  // Midnight is 12 on a twelve-hour clock, and a fraction of zero disappears together with its
  // point.
  EXPECT_EQ(FormatTime("03:04:05.999", Time()), "12:00:00");
  // 07:34:05 at -05:30 is 13:04:05 in UTC. The digits beyond microseconds are cut off, as rounding
  // would give .120001.
  EXPECT_EQ(*ParseTime(kRFC3339, "2024-02-29T07:34:05.120000999-05:30"), kLeapDay);
  for (const char* end : {"0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
    EXPECT_EQ(FormatTime(kRFC3339, *ParseTime(kRFC3339, end)), end);
  }
}

TEST(Times, AreRefusedWithAReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"2023-02-29T00:00:00Z", "day out of range"},
      {"2023-13-01T00:00:00Z", "month out of range"},
      {"2023-01-01T24:00:00Z", "hour out of range"},
      {"2023-1-01T00:00:00Z", R"(cannot parse "1-01T00:00:00Z" as "01")"},
      {"2023-01-01T00:00:00", R"(cannot parse "" as "Z07:00")"},
      {"2023-01-01T00:00:00Zx", R"(extra text: "x")"},
  };
  for (const auto& [text, reason] : cases) EXPECT_THAT(Outcome(ParseTime(kRFC3339, text)), testing::EndsWith(reason));
}

}  // namespace
}  // namespace orbisk
