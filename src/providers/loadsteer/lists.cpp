#include "providers/loadsteer/lists.h"

#include <unordered_set>

namespace orbisk::loadsteer_provider {

std::vector<std::string> ReconcileLists(const std::vector<std::string>& state, const std::vector<std::string>& read) {
  std::unordered_set<std::string> left(read.begin(), read.end());
  std::vector<std::string> merged;
  merged.reserve(left.size());
  for (const std::string& kept : state) {
    if (left.erase(kept) > 0) merged.push_back(kept);
  }
  for (const std::string& added : read) {
    if (left.erase(added) > 0) merged.push_back(added);
  }
  return merged;
}

}  // namespace orbisk::loadsteer_provider
