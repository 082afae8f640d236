// What a version of a security configuration holds of its protections and settings: each policy's protection flags,
// its IP/geo firewall and API request constraints, the advanced settings of the version and their overrides per
// policy, and the SIEM settings; beside them, the account's SIEM definitions. They live in the version's record, so a
// clone copies them and an active version refuses to change them.
//
// A write of the protection flags merges the flags it sends into those kept. The platform gives back the values of a
// logging setting sorted, the exclude conditions of the Pragma header with all their members, and a setting never
// written as its default; a policy's setting without an override is the version's.
#pragma once

#include <string>

#include "tests/support/sandbox/appsec/policies.h"
#include "tests/support/sandbox/settings_store.h"

namespace orbisk::test {

class AppsecProtections {
 public:
  AppsecProtections(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies);

  // The policy's protection flags, as the platform gives them: only those ever written.
  json& Protections(int config_id, int version, const std::string& policy);
  // The policy's firewall, as written; null until it is.
  json& IPGeo(int config_id, int version, const std::string& policy);
  // By endpoint ID, and "" for the whole policy, the action.
  json& Constraints(int config_id, int version, const std::string& policy);
  // A setting by its path under "advanced-settings/" ("logging", "logging/attack-payload", "prefetch", ...), of the
  // version or, with a policy, that policy's override; null where none was written.
  json& Setting(int config_id, int version, const std::string& name, const std::string& policy = "");
  json& Siem(int config_id, int version);

  // The account's, as the platform lists them.
  json SiemDefinitions = json::array({{{"id", 1}, {"name", "SIEM Version 01"}}, {{"id", 2}, {"name", "Archive"}}});

 private:
  void RouteProtections(Sandbox& sandbox);
  void RouteFirewall(Sandbox& sandbox);
  void RouteSettings(Sandbox& sandbox);
  void RouteSiem(Sandbox& sandbox);

  json& Member(int config_id, int version, const std::string& key);
  json& OfPolicy(int config_id, int version, const std::string& key, const std::string& policy);
  json& Writable(const Request& request);  // The version, for a write.
  json Answer(const std::string& name, const Request& request, bool at_policy);
  json Store(const std::string& name, json body);

  Appsec& appsec_;
  AppsecPolicies& policies_;
  SettingsStore settings_;  // The settings of the version alone, in its "settings".
};

}  // namespace orbisk::test
