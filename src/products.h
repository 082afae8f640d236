/*
 * Declares the product list that main hands to orbisk::Main.
 */
#pragma once

#include <vector>

#include "core/subprovider.h"

namespace orbisk {

std::vector<Subprovider> Products();

}  // namespace orbisk
