// Client lists: the lists and their items, and their activations.
#pragma once

#include "core/subprovider.h"

namespace orbisk::clientlist_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::clientlist_provider
