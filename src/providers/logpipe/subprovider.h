// Log streams: the streams, with their destinations and their activation, and what the platform lists of them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::logpipe_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::logpipe_provider
