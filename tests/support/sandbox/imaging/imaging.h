// The image and video policy service: policy sets by contract, and their policies kept apart for each network.
// As the platform does, it never gives back a policy's durations, and answers 404 where a network lacks a policy.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Imaging {
 public:
  explicit Imaging(Sandbox& sandbox);

  // By ID, each as the API gives it, with the contract it belongs to under "contract".
  std::map<std::string, json> Sets;

  // By network, set and policy ID, each as it was last sent. A set's automatic policies have the ID ".auto".
  std::map<std::tuple<std::string, std::string, std::string>, json> Policies;

  // Stores a policy set of the contract as if someone else had made it, in the region "US", and gives its ID.
  std::string AddSet(const std::string& contract, const std::string& name, const std::string& type);

 private:
  void RouteSets(Sandbox& sandbox);
  void RoutePolicies(Sandbox& sandbox);

  json& Set(const Request& request, const std::string& id);
  json PolicyOf(const std::string& network, const std::string& set, const std::string& id) const;
  size_t PolicyCount(const std::string& set) const;
  std::string Make(const std::string& contract, const json& body);

  int next_set_ = 1;
};

}  // namespace orbisk::test
