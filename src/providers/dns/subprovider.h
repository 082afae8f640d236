// DNS zones and records.
#pragma once

#include "core/subprovider.h"

namespace orbisk::dns_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::dns_provider
