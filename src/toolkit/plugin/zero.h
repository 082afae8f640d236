// The rule that null is zero: how callbacks see a value, and when two values are no difference.
#pragma once

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

// "", 0, false, an empty collection, or an object of these.
tf::Value Zero(const Definition& attribute);

// With zero in place of every null and unknown value.
tf::Value Filled(const Definition& attribute, const tf::Value& value);

// With null in place of every unknown value.
tf::Value WithoutUnknowns(const Definition& attribute, const tf::Value& value);

// Whether the wanted value is known and reads the same as the prior one.
bool Same(const Definition& attribute, const tf::Value& prior, const tf::Value& wanted);

}  // namespace orbisk::plugin
