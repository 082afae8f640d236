// The tip that follows a refused change of a user's profile: the data source that lists the values of the field that
// the refusal names.
#pragma once

#include <string>

#include "base/result.h"

namespace orbisk::iam_provider {

// Empty when the error names none of the fields.
std::string resourceIAMUserErrorAdvice(const Error& error);

}  // namespace orbisk::iam_provider
