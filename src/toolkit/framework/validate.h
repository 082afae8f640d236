// Checks a configuration against a framework-style schema.
#pragma once

#include "toolkit/framework/schema.h"

namespace orbisk::framework {

// Reports every finding, each with its path. An unknown value postpones the checks on it and within it.
tf::Diagnostics ValidateConfig(const Shape& shape, const tf::Value& config);

}  // namespace orbisk::framework
