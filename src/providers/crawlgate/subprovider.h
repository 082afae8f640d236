// Bot management: the settings and objects that a security configuration's versions hold for bots, each a JSON
// document of the platform's.
#pragma once

#include "core/subprovider.h"

namespace orbisk::crawlgate_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::crawlgate_provider
