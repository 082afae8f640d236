// Which version of a security configuration a callback reads and writes: the helpers that this product shares with
// bot management, and the versions active on each network.
#pragma once

#include "core/appsec_versions/config_version.h"

namespace orbisk::appsec_provider {

using appsec_versions::getLatestConfigVersion;
using appsec_versions::getModifiableConfigVersion;
using appsec_versions::kCacheBucket;

struct ActiveVersions {
  int staging = 0;  // Zero where none is active.
  int production = 0;
};

// Asked afresh every time.
Result<ActiveVersions> getActiveConfigVersions(const Context& ctx, int config_id, const Meta& meta);

}  // namespace orbisk::appsec_provider
