// A configuration version, as some requests embed it.
#pragma once

#include <cstdint>

#include "base/record.h"

namespace orbisk::appsec {

// Its two fields travel under their own names.
struct ConfigVersion {
  int64_t ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "ConfigID").Required(), FIELD(Version, "Version").Required());
};

}  // namespace orbisk::appsec
