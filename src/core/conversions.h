// Between texts and the values that they stand for.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/time.h"
#include "toolkit/value/value.h"

namespace orbisk {

inline constexpr Sentinel ErrParseDate{"unable to parse date"};

Result<Time> ParseDate(std::string_view layout, std::string_view text);

// A text as it is, a number or a boolean as it is written, and the rest as "<nil>", "[a b]" or "map[a:1 b:2]".
std::string ConvertToString(const Json& value);
std::string ConvertToString(const tf::Value& value);

}  // namespace orbisk
