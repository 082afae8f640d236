// The checks on option values that the toolkit lacks. Patterns are compiled on first use and matched in linear time.
// The validators are thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/value/validators.h"

namespace orbisk::ruleformats {

// Passes the empty text, and any value in whose text the pattern finds a match.
tf::Validator validateRegex(std::string pattern);

// Also passes a text that holds a variable reference, such as {{user.NAME}}, anywhere.
tf::Validator validateRegexOrVariable(std::string_view pattern);

// Passes what one of them passes, and otherwise gives the diagnostics of all.
tf::Validator validateAny(std::vector<tf::Validator> validators);

// Gives the validator a number as the text of a floating-point value, in which a million is 1e+06.
tf::Validator OnFloatText(tf::Validator validator);

// Keeps a refused text out of the validator's messages.
tf::Validator Concealing(tf::Validator validator);

// Fails for a pattern that would not compile on first use.
Status CheckPattern(std::string_view pattern);

}  // namespace orbisk::ruleformats
