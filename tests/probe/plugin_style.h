// The probe's type in the styles "plugin" and "data".
#pragma once

#include "base/json.h"
#include "toolkit/value/provider.h"

namespace orbisk::probe {

// The definition must outlive the types.
tf::Types PluginResource(const Json& definition);
tf::Types PluginDataSource(const Json& definition);

}  // namespace orbisk::probe
