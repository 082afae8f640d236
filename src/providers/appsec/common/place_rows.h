// The rows that say where an object of the product sits: its security configuration and, for most, its security
// policy. A type binds them to its own records: `{"config_id", ConfigIDRow().Field(&Place::ConfigID, Only::kToState)}`.
#pragma once

#include "providers/appsec/common/descriptions.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

// Refuses a number that the product's IDs cannot hold: their numbers fit 32 bits, and a larger one would be cut short
// on its way to the platform, or kept in an ID that no read takes. Validators run again once an unknown value is known,
// so the refusal comes before any request either way.
tf::Diagnostics FitsAnID(const tf::Value& value, const tf::Path& path);

inline plugin::Attribute ConfigIDRow() {
  return plugin::Int().Required().Validate(FitsAnID).Description(about::kConfigID);
}

inline plugin::Attribute PolicyIDRow() { return plugin::String().Required().Description(about::kPolicyID); }

}  // namespace orbisk::appsec_provider
