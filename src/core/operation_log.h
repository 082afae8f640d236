// Every call that a configured type serves logs with the operation ID of its front end's configuration, so that the
// session's request lines and traces carry it also where a callback attaches no log of its own.
#pragma once

#include "toolkit/value/provider.h"

namespace orbisk {

tf::Types WithOperationLog(tf::Types types);

}  // namespace orbisk
