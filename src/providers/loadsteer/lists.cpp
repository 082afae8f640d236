/*
 * Puts what the platform returned into the order that the state already has, so that a mere change
 * of order does not show up as a difference. ReconcileLists returns the texts themselves, each
 * once, while PairByKey returns indexes into the platform's list and keeps objects that share a
 * key. Both leave their inputs alone.
 */
#include "providers/loadsteer/lists.h"

#include <unordered_set>

namespace orbisk::loadsteer_provider {

// State a, b, c and platform c, d, a give a, c, d.
std::vector<std::string> ReconcileLists(const std::vector<std::string>& state, const std::vector<std::string>& read) {
  std::unordered_set<std::string> left(read.begin(), read.end());
  std::vector<std::string> merged;
  merged.reserve(left.size());
  for (const std::string& kept : state) {
    // Erasing on the first match keeps a text repeated in either list from being added twice.
    if (left.erase(kept) > 0) merged.push_back(kept);
  }
  for (const std::string& added : read) {
    if (left.erase(added) > 0) merged.push_back(added);
  }
  return merged;
}

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {

// State keys x, x and platform keys y, x, x give 1, 2, 0. The search is nested, so its time grows
// with the product of the two lengths.
std::vector<size_t> PairByKey(const std::vector<std::string>& state_keys, const std::vector<std::string>& read_keys) {
  std::vector<bool> taken(read_keys.size(), false);
  std::vector<size_t> order;
  order.reserve(read_keys.size());
  for (const std::string& key : state_keys) {
    for (size_t i = 0; i < read_keys.size(); ++i) {
      if (taken[i] || read_keys[i] != key) continue;
      taken[i] = true;
      order.push_back(i);
      break;
    }
  }
  for (size_t i = 0; i < read_keys.size(); ++i) {
    if (!taken[i]) order.push_back(i);
  }
  return order;
}

}  // namespace orbisk::loadsteer_provider
