// Traffic steering: domains and the datacenters, properties, load-feedback resources and maps inside them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::loadsteer_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::loadsteer_provider
