// The attributes of orbisk_logpipe. The rows that the platform's stream version fills name its fields, so that
// SetRecord writes them; the destination blocks come from the connector table.
#pragma once

#include "toolkit/plugin/schema.h"

namespace orbisk::logpipe_provider {

plugin::Block LogpipeSchema();

}  // namespace orbisk::logpipe_provider
