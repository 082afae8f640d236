// The ID of a datacenter in state: its domain, a colon and its number, as in "demo:3131".
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::loadsteer_provider {

struct DatacenterAddress {
  std::string domain;
  int id = 0;
};

std::string DatacenterID(std::string_view domain, int id);

// Split at the first colon.
Result<DatacenterAddress> ParseDatacenterID(std::string_view id);

}  // namespace orbisk::loadsteer_provider
