// Reputation profiles of a configuration version, the action that each security policy gives them, and a policy's
// reputation analysis. A profile is sent as the caller's JSON; the resource stores the encoded single profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

struct GetReputationProfileRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  int64_t ReputationProfileId = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(ReputationProfileId).Required());
};

using RemoveReputationProfileRequest = GetReputationProfileRequest;

// ReputationProfileId picks the profiles of that ID; 0 keeps them all.
struct GetReputationProfilesRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  int64_t ReputationProfileId = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required());
};

// The payload is the profile, sent as it stands.
struct CreateReputationProfileRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(ConfigVersion).Required());
};

struct UpdateReputationProfileRequest {
  int64_t ConfigID = 0;
  int ConfigVersion = 0;
  int64_t ReputationProfileId = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(ConfigVersion).Required(), FIELD(ReputationProfileId).Required());
};

// An atomic condition of a reputation profile. The members whose kind the platform varies are kept as they came. The
// single profile writes a null PositiveMatch back as null, the list and the export leave it out, and the export reads
// the index as a 32-bit number.
template <class IndexNumber, class Match>
struct AtomicConditionOf {
  std::optional<RawJson> CheckIps;
  std::string ClassName;
  IndexNumber Index = 0;
  Match PositiveMatch;
  std::vector<std::string> Value;
  std::optional<RawJson> Name;
  bool NameCase = false;
  std::optional<RawJson> NameWildcard;
  bool ValueCase = false;
  std::optional<RawJson> ValueWildcard;
  std::vector<std::string> Host;

  FIELDS(FIELD(CheckIps, "checkIps").OmitEmpty(), FIELD(ClassName, "className").OmitEmpty(),
         FIELD(Index, "index").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch").OmitEmpty(),
         FIELD(Value, "value").OmitEmpty(), FIELD(Name, "name").OmitEmpty(), FIELD(NameCase, "nameCase").OmitEmpty(),
         FIELD(NameWildcard, "nameWildcard").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty(), FIELD(Host, "host").OmitEmpty());
};

using ReputationProfileAtomicCondition = AtomicConditionOf<int64_t, RawJson>;
using ReputationProfileListedAtomicCondition = AtomicConditionOf<int64_t, std::optional<RawJson>>;

// A profile's condition, of its atomic conditions and the match of them all.
template <class Atomic>
struct ReputationConditionOf {
  std::vector<Atomic> AtomicConditions;
  std::optional<RawJson> PositiveMatch;

  FIELDS(FIELD(AtomicConditions, "atomicConditions").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch").OmitEmpty());
};

using GetReputationProfileResponseCondition = ReputationConditionOf<ReputationProfileAtomicCondition>;
using ReputationProfileCondition = ReputationConditionOf<ReputationProfileListedAtomicCondition>;

// A profile as it is read on its own or in the list; its two forms are named in record_templates.h.
template <ProfileRead read>
struct ReputationProfileOf {
  static constexpr bool kListed = read == ProfileRead::kListed;

  std::optional<std::conditional_t<kListed, ReputationProfileCondition, GetReputationProfileResponseCondition>>
      Condition;
  std::string Context;
  std::string ContextReadable;
  bool Enabled = false;
  int64_t ID = 0;
  std::string Name;
  std::string SharedIPHandling;
  int64_t Threshold = 0;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(Condition, "condition").OmitEmpty(),
                                         FIELD(Context, "context").OmitEmpty(), FIELD(Name, "name").OmitEmpty(),
                                         FIELD(SharedIPHandling, "sharedIpHandling").OmitEmpty(),
                                         FIELD(Threshold, "threshold").OmitEmpty()};
    if (kListed) fields.insert(fields.begin() + 2, FIELD(ID, "id").OmitEmpty());
    return fields;
  }
};

struct GetReputationProfilesResponse {
  std::vector<ReputationProfile> ReputationProfiles;

  FIELDS(FIELD(ReputationProfiles, "reputationProfiles").OmitEmpty());
};

// A name given as one text is read as a list of it; a value of another kind as an empty list.
struct AtomicConditionsName : std::vector<std::string> {
  Status DecodeJson(const Json& json);
};

struct CreatedAtomicCondition {
  std::string CheckIps;
  std::string ClassName;
  int64_t Index = 0;
  bool PositiveMatch = false;
  std::vector<std::string> Value;
  AtomicConditionsName Name;
  bool NameCase = false;
  bool NameWildcard = false;
  bool ValueCase = false;
  bool ValueWildcard = false;
  std::vector<std::string> Host;

  FIELDS(FIELD(CheckIps, "checkIps").OmitEmpty(), FIELD(ClassName, "className"), FIELD(Index, "index"),
         FIELD(PositiveMatch, "positiveMatch"), FIELD(Value, "value").OmitEmpty(), FIELD(Name, "name").OmitEmpty(),
         FIELD(NameCase, "nameCase").OmitEmpty(), FIELD(NameWildcard, "nameWildcard").OmitEmpty(),
         FIELD(ValueCase, "valueCase").OmitEmpty(), FIELD(ValueWildcard, "valueWildcard").OmitEmpty(),
         FIELD(Host, "host").OmitEmpty());
};

struct CreatedCondition {
  std::optional<std::vector<CreatedAtomicCondition>> AtomicConditions;
  std::optional<RawJson> PositiveMatch;

  FIELDS(FIELD(AtomicConditions, "atomicConditions"), FIELD(PositiveMatch, "positiveMatch").OmitEmpty());
};

struct CreateReputationProfileResponse {
  int64_t ID = 0;
  std::string Name;
  std::string Context;
  std::string Description;
  int64_t Threshold = 0;
  std::string SharedIPHandling;
  CreatedCondition Condition;
  bool Enabled = false;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(Context, "context"), FIELD(Description, "description"),
         FIELD(Threshold, "threshold"), FIELD(SharedIPHandling, "sharedIpHandling"), FIELD(Condition, "condition"),
         FIELD(Enabled, "enabled"));
};

// The parts of the answer to an update or a removal, every member written.

struct ReputationMatchOption {
  bool PositiveMatch = false;
  std::string Type;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(PositiveMatch, "positiveMatch"), FIELD(Type, "type"), FIELD(Values, "values"));
};

using ReputationQueryParameter = RatePolicyWrittenParameter;

// Callers read nothing of it.
struct UpdateReputationProfileResponse {
  int64_t ID = 0;
  int64_t PolicyID = 0;
  WrittenRateControl Control;
  WrittenRequestMatch Match;
  std::optional<std::vector<std::string>> Hostnames;
  std::optional<std::vector<ReputationMatchOption>> AdditionalMatchOptions;
  std::optional<std::vector<ReputationQueryParameter>> QueryParameters;
  std::string CreateDate;
  std::string UpdateDate;
  bool Used = false;

  FIELDS(FIELD(ID, "id"), FIELD(PolicyID, "policyId"), EMBED(Control), EMBED(Match), FIELD(Hostnames, "hostNames"),
         FIELD(AdditionalMatchOptions, "additionalMatchOptions"), FIELD(QueryParameters, "queryParameters"),
         FIELD(CreateDate, "createDate"), FIELD(UpdateDate, "updateDate"), FIELD(Used, "used"));
};

struct RemoveReputationProfileResponse : UpdateReputationProfileResponse {};

// Actions.

// ReputationProfileID picks the action; for the list, 0 keeps them all.
struct GetReputationProfileActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t ReputationProfileID = 0;
  std::string Action;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(ReputationProfileID, "id"), FIELD(Action, "action"));
};

using GetReputationProfileActionsRequest = GetReputationProfileActionRequest;

struct GetReputationProfileActionResponse {
  std::string Action;

  FIELDS(FIELD(Action, "action").OmitEmpty());
};

struct ReputationProfileAction {
  std::string Action;
  int64_t ID = 0;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(ID, "id").OmitEmpty());
};

struct GetReputationProfileActionsResponse {
  std::vector<ReputationProfileAction> ReputationProfiles;

  FIELDS(FIELD(ReputationProfiles, "reputationProfiles").OmitEmpty());
};

struct UpdateReputationProfileActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t ReputationProfileID = 0;
  std::string Action;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(ReputationProfileID).Required(), FIELD(Action, "action"));
};

struct UpdateReputationProfileActionResponse {
  std::string Action;

  FIELDS(FIELD(Action, "action"));
};

// Analysis.

struct GetReputationAnalysisRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required());
};

struct GetReputationAnalysisResponse {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool ForwardToHTTPHeader = false;
  bool ForwardSharedIPToHTTPHeaderAndSIEM = false;

  FIELDS(FIELD(ForwardToHTTPHeader, "forwardToHTTPHeader"),
         FIELD(ForwardSharedIPToHTTPHeaderAndSIEM, "forwardSharedIPToHTTPHeaderAndSIEM"));
};

// Both switches are sent, false ones too. A removal sends them as they stand, and is not checked.
struct UpdateReputationAnalysisRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool ForwardToHTTPHeader = false;
  bool ForwardSharedIPToHTTPHeaderAndSIEM = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(ForwardToHTTPHeader, "forwardToHTTPHeader"),
         FIELD(ForwardSharedIPToHTTPHeaderAndSIEM, "forwardSharedIPToHTTPHeaderAndSIEM"));
};

using RemoveReputationAnalysisRequest = UpdateReputationAnalysisRequest;

struct UpdateReputationAnalysisResponse {
  bool ForwardToHTTPHeader = false;
  bool ForwardSharedIPToHTTPHeaderAndSIEM = false;

  FIELDS(FIELD(ForwardToHTTPHeader, "forwardToHTTPHeader"),
         FIELD(ForwardSharedIPToHTTPHeaderAndSIEM, "forwardSharedIPToHTTPHeaderAndSIEM"));
};

struct RemoveReputationAnalysisResponse : UpdateReputationAnalysisResponse {};

}  // namespace orbisk::appsec
