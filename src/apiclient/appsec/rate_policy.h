// Rate policies of a configuration version, and the IPv4 and IPv6 actions that each security policy gives them. A
// policy is sent as the caller's JSON and read back in three shapes: alone, as an entry of the list, and as the
// answer to a write. The resource stores the encoded single policy, so each key and omission rule here counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

struct RatePolicyPath {
  bool PositiveMatch = false;
  std::vector<std::string> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Values, "values").OmitEmpty());
};

using RatePolicyFileExtensions = RatePolicyPath;

// PositiveMatch is kept as it came, whatever its kind.
struct RatePoliciesHosts {
  std::optional<std::vector<std::string>> Values;
  std::optional<RawJson> PositiveMatch;

  FIELDS(FIELD(Values, "values").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch").OmitEmpty());
};

struct RatePolicyMatchOption {
  bool PositiveMatch = false;
  std::string Type;
  std::vector<std::string> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Type, "type").OmitEmpty(), FIELD(Values, "values").OmitEmpty());
};

struct RatePolicyAtomicCondition {
  std::optional<RawJson> Value;
  std::string ClassName;
  bool PositiveMatch = false;
  std::vector<std::string> Name;
  bool NameCase = false;
  bool NameWildcard = false;
  bool ValueCase = false;
  bool ValueWildcard = false;
  std::string SharedIpHandling;

  FIELDS(FIELD(Value, "value").OmitEmpty(), FIELD(ClassName, "className"), FIELD(PositiveMatch, "positiveMatch"),
         FIELD(Name, "name").OmitEmpty(), FIELD(NameCase, "nameCase").OmitEmpty(),
         FIELD(NameWildcard, "nameWildcard").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty(), FIELD(SharedIpHandling, "sharedIpHandling").OmitEmpty());
};

struct RatePolicyCondition {
  std::vector<RatePolicyAtomicCondition> AtomicConditions;

  FIELDS(FIELD(AtomicConditions, "atomicConditions").OmitEmpty());
};

struct RatePolicyParameter {
  std::string Name;
  std::vector<std::string> Values;
  bool PositiveMatch = false;
  bool ValueInRange = false;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(Values, "values").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch"),
         FIELD(ValueInRange, "valueInRange"));
};

using RatePolicyQueryParameters = std::vector<RatePolicyParameter>;
using RatePolicyBodyParameters = std::vector<RatePolicyParameter>;

struct RatePolicyAPISelector {
  int64_t APIDefinitionID = 0;
  std::optional<bool> DefinedResources;
  std::optional<std::vector<int64_t>> ResourceIds;
  std::optional<bool> UndefinedResources;

  FIELDS(FIELD(APIDefinitionID, "apiDefinitionId").OmitEmpty(), FIELD(DefinedResources, "definedResources").OmitEmpty(),
         FIELD(ResourceIds, "resourceIds"), FIELD(UndefinedResources, "undefinedResources").OmitEmpty());
};

using RatePolicyAPISelectors = std::vector<RatePolicyAPISelector>;

// What a rate policy is, as the single policy and an entry of the list both give it.
struct RatePolicyDefinition {
  std::string MatchType;
  std::string Type;
  std::string Name;
  std::string Description;
  int64_t AverageThreshold = 0;
  int64_t BurstThreshold = 0;
  int64_t BurstWindow = 0;
  std::string ClientIdentifier;
  bool UseXForwardForHeaders = false;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  std::optional<RatePolicyPath> Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  std::optional<RatePolicyFileExtensions> FileExtensions;
  std::optional<RatePoliciesHosts> Hosts;
  std::vector<std::string> Hostnames;
  std::vector<RatePolicyMatchOption> AdditionalMatchOptions;
  std::optional<RatePolicyCondition> Condition;
  std::optional<RatePolicyQueryParameters> QueryParameters;

  FIELDS(FIELD(MatchType, "matchType").OmitEmpty(), FIELD(Type, "type").OmitEmpty(), FIELD(Name, "name").OmitEmpty(),
         FIELD(Description, "description").OmitEmpty(), FIELD(AverageThreshold, "averageThreshold").OmitEmpty(),
         FIELD(BurstThreshold, "burstThreshold").OmitEmpty(), FIELD(BurstWindow, "burstWindow").OmitEmpty(),
         FIELD(ClientIdentifier, "clientIdentifier").OmitEmpty(), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"),
         FIELD(RequestType, "requestType").OmitEmpty(), FIELD(SameActionOnIpv6, "sameActionOnIpv6"),
         FIELD(Path, "path").OmitEmpty(), FIELD(PathMatchType, "pathMatchType").OmitEmpty(),
         FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"), FIELD(FileExtensions, "fileExtensions").OmitEmpty(),
         FIELD(Hosts, "hosts").OmitEmpty(), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(AdditionalMatchOptions, "additionalMatchOptions").OmitEmpty(), FIELD(Condition, "condition").OmitEmpty(),
         FIELD(QueryParameters, "queryParameters").OmitEmpty());
};

// The single policy carries only its definition: no ID, dates or use flag travel.
struct GetRatePolicyResponse {
  int64_t ID = 0;
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  RatePolicyDefinition Definition;
  std::string CreateDate;
  std::string UpdateDate;
  bool Used = false;

  FIELDS(EMBED(Definition));
};

// An entry of the list, with its ID, its use as it came, and what only the list tells.
struct RatePolicy {
  int64_t ID = 0;
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  RatePolicyDefinition Definition;
  std::string CreateDate;
  std::string UpdateDate;
  RawJson Used;
  bool SameActionOnIpv = false;
  std::optional<RatePolicyAPISelectors> APISelectors;
  std::optional<RatePolicyBodyParameters> BodyParameters;

  FIELDS(FIELD(ID, "id"), EMBED(Definition), FIELD(Used, "used"), FIELD(SameActionOnIpv, "sameActionOnIpv"),
         FIELD(APISelectors, "apiSelectors").OmitEmpty(), FIELD(BodyParameters, "bodyParameters").OmitEmpty());
};

struct GetRatePoliciesResponse {
  std::vector<RatePolicy> RatePolicies;

  FIELDS(FIELD(RatePolicies, "ratePolicies").OmitEmpty());
};

// The parts of a written policy's answer, every member written.
struct RatePolicyMatchValues {
  bool PositiveMatch = false;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Values, "values"));
};

struct RatePolicyWrittenParameter {
  std::string Name;
  std::optional<std::vector<std::string>> Values;
  bool PositiveMatch = false;
  bool ValueInRange = false;

  FIELDS(FIELD(Name, "name"), FIELD(Values, "values"), FIELD(PositiveMatch, "positiveMatch"),
         FIELD(ValueInRange, "valueInRange"));
};

// What the answers to writes of rate policies and of reputation profiles both give, every member written: the
// control and its thresholds, and what it matches of a request.
struct WrittenRateControl {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  std::string MatchType;
  std::string Type;
  std::string Name;
  std::string Description;
  int64_t AverageThreshold = 0;
  int64_t BurstThreshold = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigVersion, "configVersion"), FIELD(MatchType, "matchType"),
         FIELD(Type, "type"), FIELD(Name, "name"), FIELD(Description, "description"),
         FIELD(AverageThreshold, "averageThreshold"), FIELD(BurstThreshold, "burstThreshold"));
};

struct WrittenRequestMatch {
  std::string ClientIdentifier;
  bool UseXForwardForHeaders = false;
  std::string RequestType;
  bool SameActionOnIpv6 = false;
  RatePolicyMatchValues Path;
  std::string PathMatchType;
  bool PathURIPositiveMatch = false;
  RatePolicyMatchValues FileExtensions;

  FIELDS(FIELD(ClientIdentifier, "clientIdentifier"), FIELD(UseXForwardForHeaders, "useXForwardForHeaders"),
         FIELD(RequestType, "requestType"), FIELD(SameActionOnIpv6, "sameActionOnIpv6"), FIELD(Path, "path"),
         FIELD(PathMatchType, "pathMatchType"), FIELD(PathURIPositiveMatch, "pathUriPositiveMatch"),
         FIELD(FileExtensions, "fileExtensions"));
};

// The answer to a create, an update and a removal.
struct CreateRatePolicyResponse {
  int64_t ID = 0;
  WrittenRateControl Control;
  int64_t BurstWindow = 0;
  WrittenRequestMatch Match;
  std::optional<RatePoliciesHosts> Hosts;
  std::optional<std::vector<std::string>> Hostnames;
  std::vector<RatePolicyMatchOption> AdditionalMatchOptions;
  std::optional<RatePolicyCondition> Condition;
  std::optional<std::vector<RatePolicyWrittenParameter>> QueryParameters;
  std::string CreateDate;
  std::string UpdateDate;
  RawJson Used;

  FIELDS(FIELD(ID, "id"), EMBED(Control), FIELD(BurstWindow, "burstWindow"), EMBED(Match),
         FIELD(Hosts, "hosts").OmitEmpty(), FIELD(Hostnames, "hostnames"),
         FIELD(AdditionalMatchOptions, "additionalMatchOptions").OmitEmpty(), FIELD(Condition, "condition").OmitEmpty(),
         FIELD(QueryParameters, "queryParameters"), FIELD(Used, "used"));
};

struct UpdateRatePolicyResponse : CreateRatePolicyResponse {};
struct RemoveRatePolicyResponse : CreateRatePolicyResponse {};

struct GetRatePolicyRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  int64_t RatePolicyID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(RatePolicyID, "ratePolicyId").Required());
};

using RemoveRatePolicyRequest = GetRatePolicyRequest;

// RatePolicyID picks the policies of that ID; 0 keeps them all.
struct GetRatePoliciesRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  int64_t RatePolicyID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(RatePolicyID, "ratePolicyId"));
};

// The payload is the policy, sent as it stands. ID is not used.
struct CreateRatePolicyRequest {
  int64_t ID = 0;
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required());
};

struct UpdateRatePolicyRequest {
  int64_t RatePolicyID = 0;
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(RatePolicyID, "id").Required(), FIELD(ConfigID, "configId").Required(),
         FIELD(ConfigVersion, "configVersion").Required());
};

// Actions.

struct RatePolicyAction {
  int64_t ID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ID, "id"), FIELD(Ipv4Action, "ipv4Action").OmitEmpty(), FIELD(Ipv6Action, "ipv6Action").OmitEmpty());
};

// ID is not used: the answer holds every assignment of the policy.
struct GetRatePolicyActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t ID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(ID, "id"), FIELD(Ipv4Action, "ipv4Action"),
         FIELD(Ipv6Action, "ipv6Action"));
};

struct GetRatePolicyActionResponse {
  std::optional<std::vector<RatePolicyAction>> RatePolicyActions;

  FIELDS(FIELD(RatePolicyActions, "ratePolicyActions"));
};

// RatePolicyID picks the assignments of that rate policy; 0 keeps them all.
struct GetRatePolicyActionsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RatePolicyID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(RatePolicyID, "id"), FIELD(Ipv4Action, "ipv4Action"),
         FIELD(Ipv6Action, "ipv6Action"));
};

struct GetRatePolicyActionsResponse {
  std::vector<RatePolicyAction> RatePolicyActions;

  FIELDS(FIELD(RatePolicyActions, "ratePolicyActions").OmitEmpty());
};

struct UpdateRatePolicyActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RatePolicyID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(RatePolicyID).Required(), FIELD(Ipv4Action, "ipv4Action"), FIELD(Ipv6Action, "ipv6Action"));
};

struct UpdateRatePolicyActionResponse {
  int64_t ID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ID, "id"), FIELD(Ipv4Action, "ipv4Action"), FIELD(Ipv6Action, "ipv6Action"));
};

}  // namespace orbisk::appsec
