// The attributes of a datacenter as the datacenter data sources show it.
#pragma once

#include "toolkit/plugin/schema.h"

namespace orbisk::loadsteer_provider {

// The fifteen computed attributes, each bound to its field of the datacenter record.
plugin::Block DatacenterAttributes();

}  // namespace orbisk::loadsteer_provider
