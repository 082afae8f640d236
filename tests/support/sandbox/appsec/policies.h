// What a version of a security configuration holds besides its hostnames: security policies, match targets and their
// order, the vantel hostnames and bypass network lists of each policy, and the version's notes. They live in the
// version's record, so a clone copies them and an active version refuses to change them.
//
// The platform gives a match target's lists back sorted, whatever order they were written in.
#pragma once

#include <string>

#include "tests/support/sandbox/appsec/appsec.h"

namespace orbisk::test {

class AppsecPolicies {
 public:
  static constexpr int kFirstPolicyNumber = 67890;
  static constexpr int kFirstTargetID = 2000;

  AppsecPolicies(Sandbox& sandbox, Appsec& appsec);

  // A policy of the version, as if someone else had made it. Gives its ID, the prefix, "_" and a number.
  std::string AddPolicy(int config_id, int version, const std::string& name, const std::string& prefix = "ab12");
  // A match target of the version under that ID, as if someone else had made it, last in the order of its type.
  int AddTarget(int config_id, int version, int target_id, const json& target);

  // The version's policies by ID, each {"policyId", "policyName", "defaultSettings", "createdFrom"}; its match
  // targets by ID, as the platform gives them; and so on, each an object, empty where nothing was written.
  json& Policies(int config_id, int version);
  json& Targets(int config_id, int version);
  json& Sequences(int config_id, int version);  // By type, each a list of target IDs in order.
  json& Vantel(int config_id, int version);     // By policy, {"protectedHostnames", "evalHostnames"}.
  json& Bypass(int config_id, int version);     // By policy, a list of network list IDs.
  std::string Notes(int config_id, int version);

 private:
  void RoutePolicies(Sandbox& sandbox);
  void RouteTargets(Sandbox& sandbox);
  void RouteSequences(Sandbox& sandbox);
  void RoutePolicyLists(Sandbox& sandbox);

  json& Member(int config_id, int version, const std::string& key);
  json& Writable(const Request& request, const std::string& key);
  json& Policy(const Request& request, bool writable);
  json CreatePolicy(const Request& request, const json& body, const std::string& name, const std::string& prefix);
  json StoreTarget(int config_id, int version, json body, int target_id);

  Appsec& appsec_;
  int next_policy_ = kFirstPolicyNumber;
  int next_target_ = kFirstTargetID;
};

}  // namespace orbisk::test
