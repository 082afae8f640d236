// Image and video policies.
#pragma once

#include "core/subprovider.h"

namespace orbisk::imaging_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::imaging_provider
