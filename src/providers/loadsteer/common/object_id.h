// The ID of a property, a load-feedback resource or a map in state: its domain, a colon and its name, as in
// "shop.example:www".
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::loadsteer_provider {

struct ObjectAddress {
  std::string domain;
  std::string name;
};

std::string ObjectID(std::string_view domain, std::string_view name);

// Split at the first colon: the name keeps any further ones. Both parts must be there.
Result<ObjectAddress> ParseResourceStringID(std::string_view id);

}  // namespace orbisk::loadsteer_provider
