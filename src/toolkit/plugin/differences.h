// What becomes of the differences between a prior state and a wanted value: suppression, and replacement.
#pragma once

#include <vector>

#include "toolkit/plugin/definition.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::plugin {

// The wanted resource with the prior value in place of each difference that a suppressor waves away.
// A null prior state is a creation.
tf::Value WithoutSuppressed(const Definition& resource, const tf::Value& prior, const tf::Value& wanted,
                            const ResourceView& view);

// The force-new attributes that the plan changes.
std::vector<tf::Path> RequiresReplace(const Definition& resource, const tf::Value& prior, const tf::Value& planned);

}  // namespace orbisk::plugin
