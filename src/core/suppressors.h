// Differences between state and configuration that are not worth a change.
#pragma once

#include <string>
#include <vector>

#include "toolkit/plugin/schema.h"

namespace orbisk {

// An ID is the same with and without its prefix: ctr_1-ABC and 1-ABC.
plugin::Suppressor FieldPrefixSuppress(std::string prefix);

// Asks each in turn, up to the first that suppresses.
plugin::Suppressor DiffSuppressAny(std::vector<plugin::Suppressor> suppressors);

}  // namespace orbisk
