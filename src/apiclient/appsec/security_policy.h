// Security policies of a configuration version, their copies, and the eight protection switches of a policy at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/config_version.h"
#include "apiclient/appsec/protection.h"
#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

// The switches of a policy, each written only when on.
using SecurityControls = ProtectionSwitches;

struct GetPolicyProtectionsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required());
};

// Sends all eight switches as they are, for RemovePolicyProtections too.
struct UpdatePolicyProtectionsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool ApplyAPIConstraints = false;
  bool ApplyApplicationLayerControls = false;
  bool ApplyCrawlgateControls = false;
  bool ApplyNetworkLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplyReputationControls = false;
  bool ApplySlowPostControls = false;
  bool ApplyMalwareControls = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(ApplyAPIConstraints, "applyApiConstraints"),
         FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls"),
         FIELD(ApplyCrawlgateControls, "applyCrawlgateControls"),
         FIELD(ApplyNetworkLayerControls, "applyNetworkLayerControls"), FIELD(ApplyRateControls, "applyRateControls"),
         FIELD(ApplyReputationControls, "applyReputationControls"),
         FIELD(ApplySlowPostControls, "applySlowPostControls"), FIELD(ApplyMalwareControls, "applyMalwareControls"));
};

// A PolicyName keeps only the policies of exactly that name. GetSecurityPolicies checks nothing.
struct GetSecurityPoliciesRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyName;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(), FIELD(PolicyName));
};

struct SecurityPolicy {
  std::string PolicyID;
  std::string PolicyName;
  bool HasRatePolicyWithAPIKey = false;
  std::optional<SecurityControls> PolicySecurityControls;

  FIELDS(FIELD(PolicyID, "policyId").OmitEmpty(), FIELD(PolicyName, "policyName").OmitEmpty(),
         FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey").OmitEmpty(),
         FIELD(PolicySecurityControls, "policySecurityControls").OmitEmpty());
};

struct GetSecurityPoliciesResponse {
  int ConfigID = 0;
  int Version = 0;
  std::vector<SecurityPolicy> Policies;

  FIELDS(FIELD(ConfigID, "configId").OmitEmpty(), FIELD(Version, "version").OmitEmpty(),
         FIELD(Policies, "policies").OmitEmpty());
};

// GetSecurityPolicy checks nothing.
struct GetSecurityPolicyRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(), FIELD(PolicyID, "policyId"));
};

// A policy as the answers give it. A read leaves out each member that is empty; a write's answer always writes the
// configuration, the policy's ID and name and the version.
template <Written written>
struct SecurityPolicyAnswer {
  int ConfigID = 0;
  std::string PolicyID;
  std::string PolicyName;
  bool DefaultSettings = false;
  std::optional<SecurityControls> PolicySecurityControls;
  int Version = 0;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(ConfigID, "configId"),
                                         FIELD(PolicyID, "policyId"),
                                         FIELD(PolicyName, "policyName"),
                                         FIELD(DefaultSettings, "defaultSettings").OmitEmpty(),
                                         FIELD(PolicySecurityControls, "policySecurityControls").OmitEmpty(),
                                         FIELD(Version, "version")};
    if (written == Written::kWhenOn) {
      for (record::Field& field : fields) field.OmitEmpty();
    }
    return fields;
  }
};

struct CreateSecurityPolicyRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;  // Unused.
  std::string PolicyName;
  std::string PolicyPrefix;
  bool DefaultSettings = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID),
         FIELD(PolicyName, "policyName").Required(), FIELD(PolicyPrefix, "policyPrefix").Required(),
         FIELD(DefaultSettings, "defaultSettings"));
};

// The configuration and version travel in the body as well, under "ConfigID" and "Version".
struct CreateSecurityPolicyWithDefaultProtectionsRequest {
  appsec::ConfigVersion ConfigVersion;
  std::string PolicyName;
  std::string PolicyPrefix;

  FIELDS(EMBED(ConfigVersion), FIELD(PolicyName, "policyName").Required(),
         FIELD(PolicyPrefix, "policyPrefix").Required());
};

// A rename.
struct UpdateSecurityPolicyRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string PolicyName;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(PolicyName, "policyName"));
};

struct UpdateSecurityPolicyResponse : CreateSecurityPolicyResponse {};

struct RemoveSecurityPolicyRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required());
};

struct RemoveSecurityPolicyResponse {
  int ConfigID = 0;
  std::string PolicyID;
  std::string PolicyName;
  std::optional<SecurityControls> PolicySecurityControls;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(PolicyID, "policyId"), FIELD(PolicyName, "policyName"),
         FIELD(PolicySecurityControls, "policySecurityControls").OmitEmpty(), FIELD(Version, "version"));
};

// Seven switches, without the malware one, each written only when on.
using CloneSecurityControls = Switches<Written::kWhenOn, MalwareSwitch::kNone>;

using GetSecurityPolicyCloneRequest = GetSecurityPolicyRequest;

struct GetSecurityPolicyCloneResponse {
  int ConfigID = 0;
  std::string PolicyID;
  std::string PolicyName;
  CloneSecurityControls PolicySecurityControls;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId").OmitEmpty(), FIELD(PolicyID, "policyId").OmitEmpty(),
         FIELD(PolicyName, "policyName").OmitEmpty(), FIELD(PolicySecurityControls, "policySecurityControls"),
         FIELD(Version, "version").OmitEmpty());
};

struct GetSecurityPolicyClonesRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required());
};

// Seven switches in the order of the policy list, every one written.
struct ListedSecurityControls {
  bool ApplyApplicationLayerControls = false;
  bool ApplyNetworkLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplyReputationControls = false;
  bool ApplyCrawlgateControls = false;
  bool ApplyAPIConstraints = false;
  bool ApplySlowPostControls = false;

  FIELDS(FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls"),
         FIELD(ApplyNetworkLayerControls, "applyNetworkLayerControls"), FIELD(ApplyRateControls, "applyRateControls"),
         FIELD(ApplyReputationControls, "applyReputationControls"),
         FIELD(ApplyCrawlgateControls, "applyCrawlgateControls"), FIELD(ApplyAPIConstraints, "applyApiConstraints"),
         FIELD(ApplySlowPostControls, "applySlowPostControls"));
};

struct ListedSecurityPolicy {
  std::string PolicyID;
  std::string PolicyName;
  bool HasRatePolicyWithAPIKey = false;
  ListedSecurityControls PolicySecurityControls;

  FIELDS(FIELD(PolicyID, "policyId"), FIELD(PolicyName, "policyName"),
         FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey"),
         FIELD(PolicySecurityControls, "policySecurityControls"));
};

struct GetSecurityPolicyClonesResponse {
  int ConfigID = 0;
  int Version = 0;
  std::optional<std::vector<ListedSecurityPolicy>> Policies;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"), FIELD(Policies, "policies"));
};

// A copy of the policy CreateFromSecurityPolicy.
struct CreateSecurityPolicyCloneRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string CreateFromSecurityPolicy;
  std::string PolicyName;
  std::string PolicyPrefix;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(CreateFromSecurityPolicy, "createFromSecurityPolicy"), FIELD(PolicyName, "policyName"),
         FIELD(PolicyPrefix, "policyPrefix"));
};

// Seven switches, every one written.
using CopiedSecurityControls = Switches<Written::kAlways, MalwareSwitch::kNone>;

// Its switches travel under "PolicySecurityControls", which also reads "policySecurityControls".
struct CreateSecurityPolicyCloneResponse {
  bool HasRatePolicyWithAPIKey = false;
  std::string PolicyID;
  std::string PolicyName;
  CopiedSecurityControls PolicySecurityControls;

  FIELDS(FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey"), FIELD(PolicyID, "policyId"),
         FIELD(PolicyName, "policyName"), FIELD(PolicySecurityControls, "PolicySecurityControls"));
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in security_policy.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetSecurityPoliciesResponse>();

}  // namespace orbisk::record
