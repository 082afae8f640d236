// Image and video policies.
#pragma once

#include "core/subprovider.h"

namespace orbisk::imaging_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::imaging_provider
