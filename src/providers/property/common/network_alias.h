#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::property_provider {

// "STAGING" or "PRODUCTION", for any of the ways in which users may write them.
Result<std::string> NetworkAlias(std::string_view network);

}  // namespace orbisk::property_provider
