// Application security: configurations, their versions and activations, policies, and what lies inside them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::appsec_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::appsec_provider
