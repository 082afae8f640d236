// Plain operations on texts, and the forms in which messages print values. Views point into the argument.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk {

// Letter case is that of ASCII.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualFold(std::string_view a, std::string_view b);
// Unicode simple case folding, one character for one: the forms of a letter meet (Σ, σ and ς; K, k and the
// Kelvin sign), while the dotted and dotless i stay apart from i. Bytes that are no UTF-8 stay as they are.
std::string FoldCase(std::string_view text);
// Unicode simple lower-case mapping, one character for one: the capital dotted I lowers to i, and a lower-case letter
// stays as it is. Bytes that are no UTF-8 stay as they are.
std::string LowerCase(std::string_view text);
// Unicode simple upper-case mapping, one character for one: the dotless i and the long s rise to I and S, and the
// sharp s stays as it is. Bytes that are no UTF-8 stay as they are.
std::string UpperCase(std::string_view text);

std::string_view TrimSpace(std::string_view text);
std::string_view Trim(std::string_view text, std::string_view characters);

// Each removes one occurrence, if there is one.
std::string_view TrimPrefix(std::string_view text, std::string_view prefix);
std::string_view TrimSuffix(std::string_view text, std::string_view suffix);

// Keeps empty pieces, so the empty text gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// The pieces between runs of white space.
std::vector<std::string> SplitWords(std::string_view text);

std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be the value. An integer is decimal digits after an optional sign.
Result<int64_t> ParseInt(std::string_view text);
Result<double> ParseFloat(std::string_view text);

// Accepts 1, t, T, TRUE, true and True, and their opposites.
Result<bool> ParseBool(std::string_view text);

// In double quotes, with escapes.
std::string Quote(std::string_view text);

// The shortest digits that read back the same; in exponent form (1e+06) below 0.0001 and from a million on.
std::string FormatFloat(double number);

// "[a b c]".
std::string FormatList(std::span<const std::string> items);

bool IsValidUtf8(std::string_view text);

void AppendUtf8(char32_t code, std::string& text);

// Replaces each byte that is not part of a valid sequence by U+FFFD.
std::string ToValidUtf8(std::string_view text);

}  // namespace orbisk
