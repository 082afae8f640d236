// Lists of texts that the platform returns in an order of its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orbisk::loadsteer_provider {

// The platform's elements in the order that the state already gives them, then those new to the state in the
// platform's order. Each platform element comes once; what the platform no longer has is dropped.
std::vector<std::string> ReconcileLists(const std::vector<std::string>& state, const std::vector<std::string>& read);

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {

// Where each platform object goes in the state's list of blocks: for each state key in turn, the first platform
// object of that key not yet taken, then the objects that no state entry names, in the platform's order. State entries
// that the platform no longer has are dropped, so that their deletion is planned back.
std::vector<size_t> PairByKey(const std::vector<std::string>& state_keys, const std::vector<std::string>& read_keys);

}  // namespace orbisk::loadsteer_provider
