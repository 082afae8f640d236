// A JSON object as the platform sent it, for the sections of a document that are only passed on.
#pragma once

#include <map>
#include <string>

#include "base/json.h"

namespace orbisk::appsec {

using JsonObject = std::map<std::string, Json>;

}  // namespace orbisk::appsec
