// The rate policies, reputation profiles and malware policies of a version, and what each security policy does with
// them; beside them, a policy's penalty boxes, reputation analysis and slow POST settings. They live in the version's
// record, so a clone copies them and an active version refuses to change them.
//
// The platform gives an object back with its ID and dates added, and keeps only the members it knows.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/appsec/policies.h"
#include "tests/support/sandbox/settings_store.h"

namespace orbisk::test {

class AppsecObjects {
 public:
  static constexpr int64_t kFirstRatePolicyID = 1001;
  static constexpr int64_t kFirstReputationProfileID = 2001;
  static constexpr int64_t kFirstMalwarePolicyID = 3001;

  AppsecObjects(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies);

  // An object of a kind ("rate-policies", ...) in the version, as if someone else had made it. Gives its ID.
  int64_t Add(int config_id, int version, const std::string& kind, json object);

  // The version's objects of a kind ("rate-policies", "reputation-profiles", "malware-policies") by ID, as stored.
  json& Objects(int config_id, int version, const std::string& kind);

  // A policy's settings: "penaltyBox", "reputationAnalysis", "slowPost", and by object ID "ratePolicyActions",
  // "reputationProfileActions"; "malwarePolicyActions" is the list as the platform gives it.
  json& Controls(int config_id, int version, const std::string& policy);

  // What the malware content types list holds.
  json ContentTypes = json::array({"application/pdf", "application/zip"});

 private:
  void RouteObjects(Sandbox& sandbox);
  void RouteActions(Sandbox& sandbox);
  void RouteSlowPost(Sandbox& sandbox);

  json& Controls(const Request& request, bool writable);

  Appsec& appsec_;
  AppsecPolicies& policies_;
  std::map<std::string, int64_t> made_;  // By kind.
  SettingsStore settings_;               // The penalty box and the reputation analysis, in Controls.
};

}  // namespace orbisk::test
