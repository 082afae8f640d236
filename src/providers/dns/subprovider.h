// DNS zones and records.
#pragma once

#include "core/subprovider.h"

namespace orbisk::dns_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::dns_provider
