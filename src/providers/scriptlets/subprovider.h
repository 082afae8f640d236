// Edge scripts, their activations, and the key-value store.
#pragma once

#include "core/subprovider.h"

namespace orbisk::scriptlets_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::scriptlets_provider
