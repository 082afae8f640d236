// Edge scripts, their activations, and the key-value store.
#pragma once

#include "core/subprovider.h"

namespace orbisk::scriptlets_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::scriptlets_provider
