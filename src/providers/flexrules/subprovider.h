// Edge-logic policies: legacy ones and shared ones, their versions and match rules.
#pragma once

#include "core/subprovider.h"

namespace orbisk::flexrules_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::flexrules_provider
