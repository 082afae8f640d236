// Plans the attributes of a framework-style resource.
#pragma once

#include "toolkit/framework/schema.h"
#include "toolkit/value/provider.h"

namespace orbisk::framework {

// Fills in defaults; if the result differs from the prior state, makes the other computed attributes that are not
// configured unknown; then runs the modifiers. The prior state is null for a creation.
tf::Outcome PlanAttributes(const Shape& shape, const tf::Value& prior, const tf::Value& config);

}  // namespace orbisk::framework
