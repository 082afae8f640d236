// Bot management: the settings and objects of bot protection within the versions of security configurations.
#pragma once

#include "core/subprovider.h"

namespace orbisk::crawlgate_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::crawlgate_provider
