// The checks of the policy blocks' text attributes, which hold numbers and flags as text.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/value/validators.h"

namespace orbisk::imaging_provider {

tf::Diagnostics ValidateIsTypeBool(const tf::Value& value, const tf::Path& path);
tf::Diagnostics ValidateIsTypeInt(const tf::Value& value, const tf::Path& path);
tf::Diagnostics ValidateIsTypeFloat(const tf::Value& value, const tf::Path& path);
tf::Validator StringAsIntBetween(std::optional<int32_t> min, std::optional<int32_t> max);

// A decimal integer with an optional sign that fits 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

// Decimal, or hexadecimal with its power-of-two exponent, with single underscores between digits, or the words for
// infinity and, without a sign, not-a-number; nothing when it is no number or too large.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace orbisk::imaging_provider
