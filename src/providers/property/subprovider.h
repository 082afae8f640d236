// Delivery configurations: properties, and what they are made of.
#pragma once

#include "core/subprovider.h"

namespace orbisk::property_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::property_provider
