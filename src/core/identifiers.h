// The platform's prefixed IDs (grp_123), and the digests that serve as IDs where the platform has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk {

// An empty ID stays empty, and one that has the prefix stays as it is.
std::string AddPrefix(std::string_view id, std::string_view prefix);

// The number in an ID, with or without its prefix.
Result<int64_t> GetIntID(std::string_view id, std::string_view prefix);

// SHA-1, in hexadecimal.
std::string GetSHAString(std::string_view text);

// MD5, in hexadecimal, of the text in a length-prefixed frame. Stored IDs depend on that frame.
std::string GetMd5Sum(std::string_view text);

}  // namespace orbisk
