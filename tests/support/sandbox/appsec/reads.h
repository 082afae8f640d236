// What the application-security service tells of an account and of a version without being written to: the lists of
// policies and match targets, contracts and groups, failover, selectable and covered hostnames, API endpoints, and
// the export of a whole version, built from what the version holds.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/appsec/policies.h"

namespace orbisk::test {

class AppsecReads {
 public:
  AppsecReads(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies);

  std::map<int, json> FailoverHostnames;  // By configuration, a list of hostnames.
  json Selectable = json::array();        // The selectable hostnames, as the platform gives them.
  json Endpoints = json::array();         // The API endpoints of every version; a policy has those its "policies" name.
  json Coverage = json::array();          // The account's hostname coverage, as the platform gives it.
  std::map<int, json> Exported;           // By configuration, members that its export gives besides those it builds.

  // A configuration whose version 1 has this many policies, each with a website match target, and rules in one
  // ruleset, each policy acting on every tenth of them. Gives its ID.
  int AddLarge(int policies, int rules);

 private:
  json Listed(int config_id, int version);
  json Export(int config_id, int version);

  Appsec& appsec_;
  AppsecPolicies& policies_;
};

}  // namespace orbisk::test
