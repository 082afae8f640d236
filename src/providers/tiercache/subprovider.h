// The caching tier: configurations, their activation, and what the platform offers them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::tiercache_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::tiercache_provider
