// Between texts and the values that they stand for.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/time.h"

namespace orbisk {

inline constexpr Sentinel ErrParseDate{"unable to parse date"};

Result<Time> ParseDate(std::string_view layout, std::string_view text);

// A text as it is, a list as "[a b]", and anything else as JSON on one line.
std::string ConvertToString(const Json& value);

}  // namespace orbisk
