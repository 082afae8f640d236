// The client-list service. A list's version rises with every change. An activation stays "PENDING_ACTIVATION" for as
// many reads as PendingPolls says when it is made, and then ends as FinalStatus says.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class ClientLists {
 public:
  explicit ClientLists(Sandbox& sandbox);

  // Stores a list as if someone else had made it, and gives its ID.
  std::string Add(const json& members);

  // By list ID, each with its items as the API gives them.
  std::map<std::string, json> Lists;

  struct Activation {
    json Record;  // As a status read gives it.
    int PollsLeft = 0;
  };
  std::map<int64_t, Activation> Activations;
  int PendingPolls = 2;
  std::string FinalStatus = "ACTIVE";

 private:
  void RouteLists(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);

  json& Existing(const std::string& list_id);
  json Shown(const json& list, bool with_items) const;
  Response UpdateItems(json& list, const json& body);
  json& Read(int64_t activation_id);

  int next_list_ = 100;
  int64_t next_activation_ = 7'000'000'001;
};

}  // namespace orbisk::test
