// The rows that say where an object of the product sits: its security configuration and, for most, its security
// policy. A type binds them to its own records: `{"config_id", ConfigIDRow().Field(&Place::ConfigID, Only::kToState)}`.
#pragma once

#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

inline plugin::Attribute ConfigIDRow() {
  return plugin::Int().Required().Description("Unique identifier of the security configuration");
}

inline plugin::Attribute PolicyIDRow() {
  return plugin::String().Required().Description("Unique identifier of the security policy");
}

}  // namespace orbisk::appsec_provider
