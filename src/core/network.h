// The platform's two networks, as users may write them: "production", "prod" or "p", and "staging", "stag" or "s", in
// any letter case.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/value/validators.h"

namespace orbisk {

// "production" or "staging". Any other text comes back as it was written.
std::string StateNetwork(std::string_view network);

tf::Diagnostics ValidateNetwork(const tf::Value& value, const tf::Path& path);

// ValidateNetwork, naming the texts that it accepts.
tf::Validator NetworkValidator();

}  // namespace orbisk
