// The texts of JSON numbers. Arguments that are texts must follow JSON's number grammar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbisk::json_number {

// The shortest digits that read back the same; in exponent form (1e-7, 1e+21) below 0.000001 and from 1e21 on.
// The number must be finite.
std::string Format(double number);
std::string Format(float number);

// Nothing unless the number is whole and fits; "1.0" and "1e3" are whole.
std::optional<int64_t> ToInt(std::string_view text);

// Nothing when the number is too large. One that is too small gives zero.
std::optional<double> ToDouble(std::string_view text);
std::optional<float> ToFloat(std::string_view text);

// One text for all spellings of a value. Whole numbers below 1e21 keep every digit.
std::string Canonical(std::string_view text);

}  // namespace orbisk::json_number
