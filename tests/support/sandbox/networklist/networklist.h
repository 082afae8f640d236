// The network-list service. A list's sync point rises with every change, and an update must name the current one. An
// activation stays pending for as many status reads as PendingPolls says when it is made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class NetworkLists {
 public:
  explicit NetworkLists(Sandbox& sandbox);

  // What the examples of examples/ name and do not create: the list 12345_BLOCKED, of addresses.
  void AddWhatTheExamplesName();

  // Stores a list as if someone else had made it, and gives its unique ID: the members' uniqueId, if any.
  std::string Add(const json& members);

  // By unique ID, each as the API gives it whole.
  std::map<std::string, json> Lists;

  struct Activation {
    std::string UniqueID;
    std::string Network;
    int64_t SyncPoint = 0;
    std::string Status;
    int PollsLeft = 0;
    json Request;
  };
  // By activation ID.
  std::map<int64_t, Activation> Activations;
  int PendingPolls = 2;

  // Each subscription as it was sent.
  std::vector<json> Subscribed;
  std::vector<json> Unsubscribed;

  // The elements of a list, and its description as the details route left it.
  std::vector<std::string> Elements(const std::string& unique_id) const;

 private:
  void RouteLists(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);
  void RouteSubscriptions(Sandbox& sandbox);

  json& Existing(const std::string& unique_id);
  json Summary(const json& list) const;
  Response Create(const Request& request);
  Response Update(const std::string& unique_id, const Request& request);
  Response Activate(const std::string& unique_id, const std::string& network, const Request& request);
  json Status(const std::string& unique_id, const std::string& network) const;
  json ReadActivation(int64_t id);

  int next_list_ = 1000;
  int64_t next_activation_ = 5'000'000'001;
};

}  // namespace orbisk::test
