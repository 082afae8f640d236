// The edge-logic policy service: legacy policies with their versions, and shared policies with their versions and
// their activations on the two networks. Versions are listed newest first. A legacy policy is removed only once it has
// no versions, and refuses its removal as pending while PendingRemovals lasts. A shared policy that is deactivated
// keeps its effective activation for DeactivationPolls reads.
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
  };
  // By policy ID, for both APIs.
  std::map<int64_t, Policy> Policies;
  int DeactivationPolls = 1;

  // The policy of that name; the test fails without one.
  Policy& Named(const std::string& name);

  // Marks a shared policy's version active on a network, as an activation that finished.
  void Activate(Policy& policy, const std::string& network, int64_t version);

 private:
  void RouteLegacy(Sandbox& sandbox);
  void RouteLegacyVersions(Sandbox& sandbox);
  void RouteShared(Sandbox& sandbox);
  void RouteSharedVersions(Sandbox& sandbox);

  Policy& Existing(const Request& request, bool shared);
  json LegacyPolicy(const Policy& policy) const;
  json LegacyVersion(const Policy& policy, const Version& version, bool rules) const;
  json SharedPolicy(Policy& policy);
  json SharedVersion(const Policy& policy, const Version& version) const;

  int64_t next_policy_ = 1001;
};

}  // namespace orbisk::test
