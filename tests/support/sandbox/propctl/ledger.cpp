/*
 * Keeps the activations of one kind of owner in the order of their submission, and carries their
 * effect over to the versions. Submit checks and enters an activation as pending; Poll, Settle or
 * Complete then brings it to End, which applies the Outcome set at that time. The owner's History
 * is reached through the function given to the constructor, so the same code serves both kinds.
 */
#include "tests/support/sandbox/propctl/ledger.h"

#include <algorithm>
#include <ctime>

namespace orbisk::test::delivery {
namespace {

// Counts from the start of 2024 in UTC: minute 0 gives "2024-01-01T00:00:00Z" and minute 61 gives
// "2024-01-01T01:01:00Z".
std::string MinuteOf2024(size_t minute) {
  const std::time_t time = 1'704'067'200 + 60 * static_cast<std::time_t>(minute);
  std::tm parts{};
  char text[32];
  return {text, std::strftime(text, sizeof text, "%FT%TZ", gmtime_r(&time, &parts))};
}

bool SamePlace(const Activation& a, const Activation& b) { return a.Owner == b.Owner && a.Network == b.Network; }

// The reason decides which other keys the record may have, so it is read first.
void CheckComplianceRecord(const json& record) {
  const std::string reason = record.at("noncomplianceReason");
  if (reason == "NONE") {
    CheckKeys(record, {"noncomplianceReason", "customerEmail", "peerReviewedBy", "unitTested"}, {"ticketId"});
  } else if (reason == "OTHER") {
    CheckKeys(record, {"noncomplianceReason", "otherNoncomplianceReason"}, {"ticketId"});
  } else if (reason == "NO_PRODUCTION_TRAFFIC" || reason == "EMERGENCY") {
    CheckKeys(record, {"noncomplianceReason"}, {"ticketId"});
  } else {
    Complain("there is no noncompliance reason " + reason);
  }
}

}  // namespace

void CheckActivationRequest(const json& body) {
  if (body["notifyEmails"].empty()) Complain("an activation needs someone to notify");
  if (body.contains("complianceRecord")) CheckComplianceRecord(body["complianceRecord"]);
}

json Activation::Describe() const {
  return {{"activationId", ID},
          {"activationType", Type},
          {"network", Network},
          {"status", Status},
          {"submitDate", Date},
          {"updateDate", Date},
          {"note", Body.value("note", "")},
          {"notifyEmails", Body.value("notifyEmails", json::array())}};
}

Activation& Ledger::Submit(Activation activation) {
  versions_of_(activation.Owner).At(activation.Version).StatusOn(activation.Network);  // Both must exist.
  if (activation.Type != "ACTIVATE" && activation.Type != "DEACTIVATE") Complain("there is no type " + activation.Type);
  // Only the same owner on the same network blocks, so staging and production can be pending side
  // by side.
  for (const Activation& other : All) {
    if (SamePlace(other, activation) && other.Status == "PENDING") Refuse(409, other.ID + " is still pending");
  }
  // The ID is taken after all checks, so a refused activation uses none up.
  activation.ID = account_.NextID("atv_");
  activation.Status = "PENDING";
  // The size is read before the new entry is added, so the first is dated minute 0 and the next
  // minute 1.
  activation.Date = MinuteOf2024(All.size());
  // Adding at the end of a deque leaves references to its elements valid, so callers can keep the
  // one returned.
  return All.emplace_back(std::move(activation));
}

Activation& Ledger::Poll(const std::string& owner, const std::string& id) {
  const auto found = std::ranges::find(All, id, &Activation::ID);
  if (found == All.end() || found->Owner != owner) Refuse(404, "activation " + id + " does not exist");
  // Counts reads only while pending. With PendingPolls at 1, the first read makes Polls 1 and
  // changes nothing, and the second makes it 2 and ends the activation.
  if (found->Status == "PENDING" && ++found->Polls > PendingPolls) End(*found);
  return *found;
}

void Ledger::Settle() {
  for (Activation& activation : All) {
    if (activation.Status == "PENDING") End(activation);
  }
}

Activation& Ledger::Complete(Activation activation) {
  Activation& entered = Submit(std::move(activation));
  End(entered);
  return entered;
}

std::vector<Activation> Ledger::Of(const std::string& owner) const {
  std::vector<Activation> found;
  std::copy_if(All.rbegin(), All.rend(), back_inserter(found), [&](const auto& one) { return one.Owner == owner; });
  return found;
}

void Ledger::End(Activation& activation) {
  if (Outcome == "ACTIVE") {
    // Runs before this activation gets its own status; the other way round, the loop would turn it
    // "INACTIVE" as well.
    for (Activation& other : All) {
      if (SamePlace(other, activation) && other.Status == "ACTIVE") other.Status = "INACTIVE";
    }
    History& versions = versions_of_(activation.Owner);
    // Needed for a deactivation, which ends as "ACTIVE" itself while no version is active on the
    // network any more.
    versions.Deactivate(activation.Network);
    if (activation.Type == "ACTIVATE") versions.Activate(activation.Version, activation.Network);
  }
  activation.Status = Outcome;
}

}  // namespace orbisk::test::delivery
