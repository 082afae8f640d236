// The schema of orbisk_property, and what happens to it while a change is planned.
#pragma once

#include <vector>

#include "toolkit/plugin/resource.h"

namespace orbisk::property_provider {

plugin::Block PropertySchema();
plugin::CustomizeDiff PropertyCustomDiff();

// Whether the plan may add or drop a hostname. What the platform says about one is no change.
bool HostnamesChange(const plugin::ResourceView& d);

// A refusal for each attribute that the plan changes and that a property keeps for life: the reason as its summary,
// the way out as its detail. One not yet known is checked once it is.
std::vector<Error> ImmutableChanges(const plugin::ResourceView& d);

// From schema version 0.
Status upgradePropV0(Json& attributes);

}  // namespace orbisk::property_provider
