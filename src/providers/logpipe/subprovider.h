// Log streams: the streams, with their destinations and their activation, and what the platform lists of them.
#pragma once

#include "core/subprovider.h"

namespace orbisk::logpipe_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::logpipe_provider
