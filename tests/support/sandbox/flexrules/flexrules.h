// The edge-logic policy service: legacy policies with their versions, and shared policies with their versions and
// their activations on the two networks. Versions are listed newest first. A legacy policy is removed only once it has
// no versions, and refuses its removal as pending while PendingRemovals lasts. A shared policy that is deactivated
// keeps its effective activation for DeactivationPolls reads.
//
// A legacy activation adds a record for each property it names, all pending and dated alike, later than any before.
// They stay pending for PendingPolls lists of the policy's activations, then end as LegacyOutcome says; an active one
// marks the earlier active records of its property and network "inactive", and so does a property's removal. Every
// record is kept. A shared activation is in progress for SharedPolls reads of it, then ends as SharedOutcome says.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Flexrules {
 public:
  explicit Flexrules(Sandbox& sandbox);

  struct Version {
    int64_t Number = 0;
    json Description;      // Null when none was sent.
    json MatchRuleFormat;  // Legacy only.
    json MatchRules = json::array();
    json Activations = json::array();  // Legacy: a version with any can no longer change.
    bool Immutable = false;            // Shared.
  };
  struct Policy {
    int64_t ID = 0;
    std::string Name;
    int64_t GroupID = 0;
    std::string Code;
    bool Shared = false;
    std::map<int64_t, Version> Versions;
    int PendingRemovals = 0;
    // Shared: by "staging" and "production", {"effective": ..., "latest": ...} with either absent.
    std::map<std::string, json> Current;
    int DeactivatedPolls = 0;
    // Legacy: every activation record, in the order made, and the properties that use the policy, by name.
    json LegacyActivations = json::array();
    std::map<std::string, int64_t> Properties;
    int PollsLeft = 0;  // Of the pending records.
  };
  // By policy ID, for both APIs.
  std::map<int64_t, Policy> Policies;
  int DeactivationPolls = 1;
  int PendingPolls = 1;
  std::string LegacyOutcome = "active";  // Or "failed", with FailureDetail.
  std::string FailureDetail = "activation failed on the network";
  int SharedPolls = 1;
  std::string SharedOutcome = "SUCCESS";  // Or "FAILED".
  // Shared activations and deactivations by ID, with the reads left before each ends.
  struct SharedActivation {
    json Record;
    int PollsLeft = 0;
  };
  std::map<int64_t, SharedActivation> SharedActivations;

  // The policy of that name; the test fails without one.
  Policy& Named(const std::string& name);

  // What the examples of examples/ name and do not create: the legacy redirect policy 123456, whose version 2 is active
  // on production for www.example.com and whose newest is version 3, and the shared redirect policy 234567, whose
  // version 1 is active on staging.
  void AddWhatTheExamplesName();

  // Marks a shared policy's version active on a network, as an activation that finished.
  void Activate(Policy& policy, const std::string& network, int64_t version);

  // Ends the pending legacy records of the policy now.
  void Finish(Policy& policy);
  // Ends a shared activation or deactivation now.
  void Finish(SharedActivation& activation);
  // A legacy record, as the service keeps it.
  json LegacyRecord(const Policy& policy, const std::string& network, int64_t version, const std::string& property,
                    const std::string& status, int64_t date) const;

 private:
  void RouteLegacy(Sandbox& sandbox);
  void RouteLegacyVersions(Sandbox& sandbox);
  void RouteShared(Sandbox& sandbox);
  void RouteSharedVersions(Sandbox& sandbox);
  void RouteLegacyActivations(Sandbox& sandbox);
  void RouteSharedActivations(Sandbox& sandbox);

  Policy& Existing(const Request& request, bool shared);
  json LegacyPolicy(const Policy& policy) const;
  json LegacyVersion(const Policy& policy, const Version& version, bool rules) const;
  json SharedPolicy(Policy& policy);
  json SharedVersion(const Policy& policy, const Version& version) const;
  json VersionActivations(const Policy& policy, const Version& version) const;

  int64_t next_policy_ = 1001;
  int64_t next_property_ = 5001;
  int64_t next_activation_ = 801;
  int64_t next_date_ = 1700000000000;
};

}  // namespace orbisk::test
