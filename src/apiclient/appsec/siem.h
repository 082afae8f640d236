// The SIEM integration of a configuration version, and the account's SIEM definitions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

// SiemDefinitionName picks the definitions of exactly that name; empty keeps them all. ID changes nothing.
struct GetSiemDefinitionsRequest {
  int64_t ID = 0;
  std::string SiemDefinitionName;

  FIELDS(FIELD(ID, "id"), FIELD(SiemDefinitionName, "name"));
};

struct SiemDefinition {
  int64_t ID = 0;
  std::string Name;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"));
};

struct GetSiemDefinitionsResponse {
  std::optional<std::vector<SiemDefinition>> SiemDefinitions;

  FIELDS(FIELD(SiemDefinitions, "siemDefinitions"));
};

struct GetSiemSettingsRequest {
  int64_t ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

// FirewallPolicyIds names the security policies, when SIEM is not enabled for all of them.
struct GetSiemSettingsResponse {
  bool EnableForAllPolicies = false;
  bool EnableSiem = false;
  bool EnabledCrawlgateSiemEvents = false;
  int64_t SiemDefinitionID = 0;
  std::optional<std::vector<std::string>> FirewallPolicyIds;

  FIELDS(FIELD(EnableForAllPolicies, "enableForAllPolicies"), FIELD(EnableSiem, "enableSiem"),
         FIELD(EnabledCrawlgateSiemEvents, "enabledCrawlgateSiemEvents"), FIELD(SiemDefinitionID, "siemDefinitionId"),
         FIELD(FirewallPolicyIds, "firewallPolicyIds"));
};

struct UpdateSiemSettingsResponse : GetSiemSettingsResponse {};
struct RemoveSiemSettingsResponse : GetSiemSettingsResponse {};

// The settings as a write names them; its two forms are named in record_templates.h.
template <SiemWrite write>
struct WrittenSiemSettings {
  int64_t ConfigID = 0;
  int Version = 0;
  bool EnableForAllPolicies = false;
  bool EnableSiem = false;
  bool EnabledCrawlgateSiemEvents = false;
  int64_t SiemDefinitionID = 0;
  std::optional<std::vector<std::string>> FirewallPolicyIds;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    if (write == SiemWrite::kRemove) {
      return {FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(EnableSiem, "enableSiem")};
    }
    return {FIELD(ConfigID).Required(),
            FIELD(Version).Required(),
            FIELD(EnableForAllPolicies, "enableForAllPolicies"),
            FIELD(EnableSiem, "enableSiem"),
            FIELD(EnabledCrawlgateSiemEvents, "enabledCrawlgateSiemEvents"),
            FIELD(SiemDefinitionID, "siemDefinitionId"),
            FIELD(FirewallPolicyIds, "firewallPolicyIds")};
  }
};

}  // namespace orbisk::appsec
