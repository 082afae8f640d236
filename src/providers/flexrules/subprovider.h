// Edge-logic policies: legacy ones and shared ones, their versions and match rules.
#pragma once

#include "core/subprovider.h"

namespace orbisk::flexrules_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::flexrules_provider
