/*
 * Writes a domain and a datacenter number as one ID and reads them back, refusing a number that
 * does not fit an int.
 */
#include "providers/loadsteer/datacenters/datacenter_id.h"

#include <limits>

#include "base/text.h"

namespace orbisk::loadsteer_provider {

std::string DatacenterID(std::string_view domain, int id) { return fmt::format("{}:{}", domain, id); }

Result<DatacenterAddress> ParseDatacenterID(std::string_view id) {
  const size_t colon = id.find(':');
  if (colon == std::string_view::npos || colon == 0) return Errorf("Datacenter ID, {}, is invalid", id);
  const int64_t number = TRY(ParseInt(id.substr(colon + 1)));
  // ParseInt gives 64 bits: 3000000000 parses, but a 32-bit int cannot hold it.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return Errorf("Datacenter ID, {}, is out of range", id);
  }
  return DatacenterAddress{std::string(id.substr(0, colon)), static_cast<int>(number)};
}

}  // namespace orbisk::loadsteer_provider
