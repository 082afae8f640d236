// Client lists: the lists and their items, and their activations.
#pragma once

#include "core/subprovider.h"

namespace orbisk::clientlist_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::clientlist_provider
