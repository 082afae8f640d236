// The probe's type in the style "framework".
#pragma once

#include "base/json.h"
#include "toolkit/value/provider.h"

namespace orbisk::probe {

// For one definition in a process, which must outlive the types.
tf::Types FrameworkResource(const Json& definition);

}  // namespace orbisk::probe
