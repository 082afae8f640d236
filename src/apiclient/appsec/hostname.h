// The hostnames that a configuration version may protect and those it protects, the vantel selection of a policy,
// and the coverage of the account's hostnames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/match_target.h"
#include "base/record.h"

namespace orbisk::appsec {

// With a ConfigID, those of that version; else those of the contract and group. Nothing is checked.
struct GetSelectableHostnamesRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string ContractID;
  int GroupID = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"), FIELD(ContractID), FIELD(GroupID));
};

struct SelectableHostname {
  bool ActiveInProduction = false;
  bool ActiveInStaging = false;
  bool OrlInclusion = false;
  std::string Hostname;
  int ConfigIDInProduction = 0;
  std::string ConfigNameInProduction;

  FIELDS(FIELD(ActiveInProduction, "activeInProduction").OmitEmpty(),
         FIELD(ActiveInStaging, "activeInStaging").OmitEmpty(), FIELD(OrlInclusion, "orlInclusion").OmitEmpty(),
         FIELD(Hostname, "hostname").OmitEmpty(), FIELD(ConfigIDInProduction, "configIdInProduction").OmitEmpty(),
         FIELD(ConfigNameInProduction, "configNameInProduction").OmitEmpty());
};

struct GetSelectableHostnamesResponse {
  std::vector<SelectableHostname> AvailableSet;
  int ConfigID = 0;
  int ConfigVersion = 0;
  bool ProtectORLInclusionHost = false;

  FIELDS(FIELD(AvailableSet, "availableSet").OmitEmpty(), FIELD(ConfigID, "configId").OmitEmpty(),
         FIELD(ConfigVersion, "configVersion").OmitEmpty(),
         FIELD(ProtectORLInclusionHost, "protectORLInclusionHost").OmitEmpty());
};

struct Hostname {
  std::string Hostname;

  FIELDS(FIELD(Hostname, "hostname"));
};

// A version's hostnames. A read ignores the list; an update sends the whole record, an empty list too.
struct SelectedHostnames {
  int ConfigID = 0;
  int Version = 0;
  std::optional<std::vector<appsec::Hostname>> HostnameList;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(HostnameList, "hostnameList"));
};

struct GetSelectedHostnameRequest : SelectedHostnames {};
struct GetSelectedHostnamesRequest : SelectedHostnames {};
struct UpdateSelectedHostnamesRequest : SelectedHostnames {};
struct UpdateSelectedHostnameRequest : SelectedHostnames {};

struct HostnameList {
  std::optional<std::vector<appsec::Hostname>> HostnameList;

  FIELDS(FIELD(HostnameList, "hostnameList"));
};

struct GetSelectedHostnameResponse : appsec::HostnameList {};
struct UpdateSelectedHostnamesResponse : appsec::HostnameList {};
struct UpdateSelectedHostnameResponse : appsec::HostnameList {};

struct GetSelectedHostnamesResponse {
  std::vector<appsec::Hostname> HostnameList;

  FIELDS(FIELD(HostnameList, "hostnameList").OmitEmpty());
};

struct GetVantelSelectedHostnamesRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string SecurityPolicyID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(SecurityPolicyID, "securityPolicyID").Required());
};

// The hosts that the policy protects and those that it only evaluates; sent whole.
struct UpdateVantelSelectedHostnamesRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string SecurityPolicyID;
  std::optional<std::vector<std::string>> ProtectedHosts;
  std::optional<std::vector<std::string>> EvaluatedHosts;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(SecurityPolicyID, "securityPolicyID").Required(), FIELD(ProtectedHosts, "protectedHostnames"),
         FIELD(EvaluatedHosts, "evalHostnames"));
};

struct GetVantelSelectedHostnamesResponse {
  std::vector<std::string> ProtectedHosts;
  std::vector<std::string> EvaluatedHosts;

  FIELDS(FIELD(ProtectedHosts, "protectedHostnames").OmitEmpty(), FIELD(EvaluatedHosts, "evalHostnames").OmitEmpty());
};

struct UpdateVantelSelectedHostnamesResponse {
  std::optional<std::vector<std::string>> ProtectedHosts;
  std::optional<std::vector<std::string>> EvaluatedHosts;

  FIELDS(FIELD(ProtectedHosts, "protectedHostnames"), FIELD(EvaluatedHosts, "evalHostnames"));
};

// The coverage of every hostname of the account: GetApiHostnameCoverage uses nothing of its request.
struct GetApiHostnameCoverageRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string Hostname;

  FIELDS(FIELD(ConfigID), FIELD(Version), FIELD(Hostname));
};

struct ConfigurationHostnameCoverage {
  int ID = 0;
  std::string Name;
  int Version = 0;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Name, "name").OmitEmpty(), FIELD(Version, "version").OmitEmpty());
};

struct HostnameCoverage {
  std::optional<ConfigurationHostnameCoverage> Configuration;
  std::string Status;
  bool HasMatchTarget = false;
  std::string Hostname;
  std::optional<std::vector<std::string>> PolicyNames;

  FIELDS(FIELD(Configuration, "configuration").OmitEmpty(), FIELD(Status, "status"),
         FIELD(HasMatchTarget, "hasMatchTarget"), FIELD(Hostname, "hostname"), FIELD(PolicyNames, "policyNames"));
};

struct GetApiHostnameCoverageResponse {
  std::optional<std::vector<appsec::HostnameCoverage>> HostnameCoverage;

  FIELDS(FIELD(HostnameCoverage, "hostnameCoverage"));
};

// One hostname of a configuration version.
struct HostnameCoverageQuery {
  int ConfigID = 0;
  int Version = 0;
  std::string Hostname;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(Hostname));
};

struct GetApiHostnameCoverageMatchTargetsRequest : HostnameCoverageQuery {};
struct GetApiHostnameCoverageOverlappingRequest : HostnameCoverageQuery {};

struct HostnameCoverageMatchTargetBypassNetworkList {
  std::string ID;
  std::string Name;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"));
};

using HostnameCoverageMatchTargetBypassNetworkLists = std::vector<HostnameCoverageMatchTargetBypassNetworkList>;

struct HostnameCoverageMatchTargetEffectiveSecurityControls {
  bool ApplyApplicationLayerControls = false;
  bool ApplyCrawlgateControls = false;
  bool ApplyNetworkLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplyReputationControls = false;
  bool ApplySlowPostControls = false;

  FIELDS(FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls"),
         FIELD(ApplyCrawlgateControls, "applyCrawlgateControls"),
         FIELD(ApplyNetworkLayerControls, "applyNetworkLayerControls"), FIELD(ApplyRateControls, "applyRateControls"),
         FIELD(ApplyReputationControls, "applyReputationControls"),
         FIELD(ApplySlowPostControls, "applySlowPostControls"));
};

using HostnameCoverageTargetPolicy = MatchTargetPolicy;

struct HostnameCoverageWebsiteTarget {
  std::string Type;
  std::optional<HostnameCoverageMatchTargetBypassNetworkLists> BypassNetworkLists;
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::string DefaultFile;
  std::optional<HostnameCoverageMatchTargetEffectiveSecurityControls> EffectiveSecurityControls;
  std::optional<std::vector<std::string>> FilePaths;
  std::optional<std::vector<std::string>> Hostnames;
  bool IsNegativeFileExtensionMatch = false;
  bool IsNegativePathMatch = false;
  HostnameCoverageTargetPolicy SecurityPolicy;
  int Sequence = 0;
  int TargetID = 0;

  FIELDS(FIELD(Type, "type"), FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty(), FIELD(ConfigID, "configId"),
         FIELD(ConfigVersion, "configVersion"), FIELD(DefaultFile, "defaultFile"),
         FIELD(EffectiveSecurityControls, "effectiveSecurityControls").OmitEmpty(), FIELD(FilePaths, "filePaths"),
         FIELD(Hostnames, "hostnames"), FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch"),
         FIELD(IsNegativePathMatch, "isNegativePathMatch"), FIELD(SecurityPolicy, "securityPolicy"),
         FIELD(Sequence, "sequence"), FIELD(TargetID, "targetId"));
};

// API targets are kept as the platform sent them, whatever their kind.
struct HostnameCoverageMatchTargets {
  std::optional<std::vector<HostnameCoverageWebsiteTarget>> WebsiteTargets;
  std::optional<std::vector<Json>> APITargets;

  FIELDS(FIELD(WebsiteTargets, "websiteTargets"), FIELD(APITargets, "apiTargets"));
};

struct GetApiHostnameCoverageMatchTargetsResponse {
  HostnameCoverageMatchTargets MatchTargets;

  FIELDS(FIELD(MatchTargets, "matchTargets"));
};

struct OverlappingConfiguration {
  int ConfigID = 0;
  std::string ConfigName;
  int ConfigVersion = 0;
  std::string ContractID;
  std::string ContractName;
  std::optional<std::vector<std::string>> VersionTags;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigName, "configName"), FIELD(ConfigVersion, "configVersion"),
         FIELD(ContractID, "contractId"), FIELD(ContractName, "contractName"), FIELD(VersionTags, "versionTags"));
};

struct GetApiHostnameCoverageOverlappingResponse {
  std::optional<std::vector<OverlappingConfiguration>> OverLappingList;

  FIELDS(FIELD(OverLappingList, "overLappingList"));
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Their tables are compiled once, in hostname.cpp, and not in each file that encodes them.
extern template const Type& TypeOf<appsec::GetApiHostnameCoverageResponse>();
extern template const Type& TypeOf<appsec::GetApiHostnameCoverageMatchTargetsResponse>();
extern template const Type& TypeOf<appsec::GetApiHostnameCoverageOverlappingResponse>();

}  // namespace orbisk::record
