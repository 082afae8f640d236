// The caching tier: configurations, their activation, and what the platform offers them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::tiercache_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::tiercache_provider
