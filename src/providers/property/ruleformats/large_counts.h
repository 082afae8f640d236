// A Pattern takes no counted repetition above 1,000, and counts that lie inside each other multiply. Published patterns
// go beyond that.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::ruleformats {

// A pattern that matches the same texts and keeps within the limit: x{0,2047} gives x{0,1000}x{0,1000}x{0,47}.
// What is malformed stays so.
std::string SplitLargeCounts(std::string_view pattern);

}  // namespace orbisk::ruleformats
