// Writes attributes to state.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/plugin/resource_data.h"

namespace orbisk {

inline constexpr Sentinel ErrValueSet{"setting property value"};

// Writes in order up to the first failure, which it wraps in ErrValueSet:
//   TRY(SetAttrs(d, {{"zone", zone.Zone}, {"masters", zone.Masters}}));
Status SetAttrs(plugin::ResourceData& d, const std::vector<tf::Value::Member>& attributes);

// Writes back the prior value of each of these keys that the plan changes.
Status RestoreOldValues(plugin::ResourceData& d, const std::vector<std::string_view>& keys);

}  // namespace orbisk
