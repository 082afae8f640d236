// For resources that declare their `timeouts` block themselves.
#pragma once

#include <string>

#include "base/json.h"
#include "toolkit/plugin/schema.h"
#include "toolkit/value/validators.h"

namespace orbisk {

// Passes "90m", "1h30m" and "0".
tf::Diagnostics ValidateDurationFormat(const tf::Value& value, const tf::Path& path);

// The `timeouts` attribute: at most one block, with the time-out of that operation. "default" serves them all.
plugin::Attribute ExplicitTimeouts(std::string operation = "default");

// A state upgrader: the stored time-outs, a single block in the earlier schema, become a list of that one block.
Status MigrateToExplicit(Json& attributes);

}  // namespace orbisk
