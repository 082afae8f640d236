// Network lists: the lists and their elements, their activations, their descriptions and who is told of changes.
#pragma once

#include "core/subprovider.h"

namespace orbisk::networklist_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::networklist_provider
