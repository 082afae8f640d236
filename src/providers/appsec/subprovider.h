// Application security: configurations, their versions and activations, policies, and what lies inside them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::appsec_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::appsec_provider
