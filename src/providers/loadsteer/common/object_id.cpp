/*
 * Joins a domain and a name into one colon-separated ID and takes such an ID apart again.
 */
#include "providers/loadsteer/common/object_id.h"

#include <fmt/format.h>

#include "core/identifiers.h"

namespace orbisk::loadsteer_provider {

std::string ObjectID(std::string_view domain, std::string_view name) { return fmt::format("{}:{}", domain, name); }

Result<ObjectAddress> ParseResourceStringID(std::string_view id) {
  const size_t colon = id.find(':');
  // Refused are an ID without a colon, ":www" and "shop.example:".
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == id.size()) {
    return MalformedID(Errorf("invalid resource ID: {}", id), "domain:name");
  }
  // "a:b:c" gives the domain "a" and the name "b:c".
  return ObjectAddress{std::string(id.substr(0, colon)), std::string(id.substr(colon + 1))};
}

}  // namespace orbisk::loadsteer_provider
