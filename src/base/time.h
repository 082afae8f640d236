// Durations and points in time, and their texts.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk {

using namespace std::chrono_literals;

using Duration = std::chrono::nanoseconds;

// Microseconds reach from the year 1 to the year 9999; nanoseconds would not.
using Time = std::chrono::sys_time<std::chrono::microseconds>;

// Reads "90m", "1h30m", "-1.5s" or "0". The units are ns, us, µs, ms, s, m and h.
Result<Duration> ParseDuration(std::string_view text);

// Writes "1h30m0s", "2m0s", "1.5s" or "0s".
std::string FormatDuration(Duration duration);

// The calendar time, which jumps when the machine's clock is set. Waits and deadlines use Context::Now instead.
inline Time WallTime() { return std::chrono::floor<Time::duration>(std::chrono::system_clock::now()); }

// A layout shows how one reference time, Monday 2 January 2006 at 15:04:05 in the zone -0700, is written.
inline constexpr std::string_view kRFC3339 = "2006-01-02T15:04:05Z07:00";

// A fraction is accepted after the seconds even where the layout has none.
Result<Time> ParseTime(std::string_view layout, std::string_view text);

// In UTC.
std::string FormatTime(std::string_view layout, Time time);

}  // namespace orbisk
