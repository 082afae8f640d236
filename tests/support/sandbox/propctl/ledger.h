// The bookkeeping of activations, which is the same for properties and includes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/sandbox/propctl/version.h"

namespace orbisk::test::delivery {

// Complains about the addresses and the compliance record, which the requests of both kinds have.
void CheckActivationRequest(const json& body);

struct Activation {
  std::string Owner;  // The ID of the property or the include.
  int64_t Version = 1;
  std::string Network = "STAGING";
  std::string Type = "ACTIVATE";
  json Body = json::object();  // Of the request.

  // The ledger fills these in.
  std::string ID;
  std::string Status;
  std::string Date;  // Of its submission and of its last update alike.
  int Polls = 0;

  // The members that both kinds have.
  json Describe() const;
};

class Ledger {
 public:
  static constexpr int kForever = std::numeric_limits<int>::max();

  Ledger(Account& account, std::function<History&(const std::string& owner)> versions_of)
      : account_(account), versions_of_(std::move(versions_of)) {}

  // Enters it as "PENDING", dated later than all others. Refuses with a 409 while another is pending for that owner and
  // network. The first is "atv_1".
  Activation& Submit(Activation activation);

  // One read of its status. Refuses with a 404 what is not there.
  Activation& Poll(const std::string& owner, const std::string& id);

  // Gives all that are pending their Outcome. One that becomes "ACTIVE" takes effect on the versions, and the one that
  // it supersedes becomes "INACTIVE".
  void Settle();

  // As if someone else had submitted it, and it had ended.
  Activation& Complete(Activation activation);

  // The newest first.
  std::vector<Activation> Of(const std::string& owner) const;

  std::deque<Activation> All;
  int PendingPolls = 1;  // How many reads find an activation pending. The next one ends it.
  std::string Outcome = "ACTIVE";

 private:
  void End(Activation& activation);

  Account& account_;
  std::function<History&(const std::string& owner)> versions_of_;
};

}  // namespace orbisk::test::delivery
