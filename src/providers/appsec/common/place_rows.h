// The rows that say where an object of the product sits: its security configuration and, for most, its security
// policy. A type binds them to its own records: `{"config_id", ConfigIDRow().Field(&Place::ConfigID, Only::kToState)}`.
#pragma once

#include "providers/appsec/common/descriptions.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

inline plugin::Attribute ConfigIDRow() { return plugin::Int().Required().Description(about::kConfigID); }

inline plugin::Attribute PolicyIDRow() { return plugin::String().Required().Description(about::kPolicyID); }

}  // namespace orbisk::appsec_provider
