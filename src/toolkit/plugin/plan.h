// Planning a change of a plugin-style resource.
#pragma once

#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::plugin {

// The customisation may be empty.
tf::Outcome PlanChange(const Context& ctx, const Definition& resource, const CustomizeDiff& customize,
                       const tf::Change& change, const Meta& meta);

}  // namespace orbisk::plugin
