// Delivery configurations: properties, and what they are made of.
#pragma once

#include "core/subprovider.h"

namespace orbisk::property_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::property_provider
