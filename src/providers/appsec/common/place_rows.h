// The rows that say where an object of the product sits: its security configuration and, for most, its security
// policy. A type binds them to its own records: `{"config_id", ConfigIDRow().Field(&Place::ConfigID, Only::kToState)}`.
#pragma once

#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

// Said once for every row of the two, also where a row is optional or computed.
inline constexpr char kConfigIDText[] = "Unique identifier of the security configuration";
inline constexpr char kPolicyIDText[] = "Unique identifier of the security policy";

inline plugin::Attribute ConfigIDRow() { return plugin::Int().Required().Description(kConfigIDText); }

inline plugin::Attribute PolicyIDRow() { return plugin::String().Required().Description(kPolicyIDText); }

}  // namespace orbisk::appsec_provider
