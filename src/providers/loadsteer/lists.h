// Lists of texts that the platform returns in an order of its own.
#pragma once

#include <string>
#include <vector>

namespace orbisk::loadsteer_provider {

// The platform's elements in the order that the state already gives them, then those new to the state in the
// platform's order. Each platform element comes once; what the platform no longer has is dropped.
std::vector<std::string> ReconcileLists(const std::vector<std::string>& state, const std::vector<std::string>& read);

}  // namespace orbisk::loadsteer_provider
