// Version 3 of the edge-logic policy API: shared policies, their versions, their activations on the two networks,
// and the properties that use them. Its records are its own; only the shapes of match rules are shared with version 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/flexrules/match_rules.h"
#include "apiclient/road/problem.h"

namespace orbisk::flexrules::v3 {

// StatusCode travels as "status", and is always the answer's HTTP status.
struct Problem {
  std::string Type;
  std::string Title;
  std::string Instance;
  int StatusCode = 0;
  // Kept as raw JSON, so no particular shape is demanded of it.
  RawJson Errors;
  std::string Detail;
  std::string RequestID;
  std::string RequestTime;
  std::string ClientIP;
  std::string ServerIP;
  std::string Method;

  // Detail is the one field without OmitEmpty, so Text shows it even when it is empty.
  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Title, "title").OmitEmpty(), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(StatusCode, "status").OmitEmpty(), FIELD(Errors, "errors").OmitEmpty(), FIELD(Detail, "detail"),
         FIELD(RequestID, "requestId").OmitEmpty(), FIELD(RequestTime, "requestTime").OmitEmpty(),
         FIELD(ClientIP, "clientIp").OmitEmpty(), FIELD(ServerIP, "serverIp").OmitEmpty(),
         FIELD(Method, "method").OmitEmpty());

  std::string Text() const { return api::JsonForm(*this); }
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

// The request records have an int member named Page, which is a page number and not this record.
struct Page {
  int Number = 0;
  int Size = 0;
  int TotalElements = 0;
  int TotalPages = 0;

  FIELDS(FIELD(Number, "number"), FIELD(Size, "size"), FIELD(TotalElements, "totalElements"),
         FIELD(TotalPages, "totalPages"));
};

struct Link {
  std::string Href;
  std::string Rel;

  FIELDS(FIELD(Href, "href"), FIELD(Rel, "rel"));
};

using Links = std::vector<Link>;

struct ListFlexrulesItem {
  std::string FlexruleName;
  std::string FlexruleType;

  FIELDS(FIELD(FlexruleName, "flexruleName"), FIELD(FlexruleType, "flexruleType"));
};

// "STAGING" or "PRODUCTION"; "ACTIVATION" or "DEACTIVATION"; "IN_PROGRESS", "SUCCESS" or "FAILED". Read as given.
using Network = std::string;
using PolicyActivationOperation = std::string;
using ActivationStatus = std::string;

// Describes a deactivation as well as an activation; Operation tells which. It is the answer to
// both requests, and also an element of the activation list.
struct PolicyActivation {
  std::string CreatedBy;
  std::string CreatedDate;
  std::optional<std::string> FinishDate;  // Absent while it runs.
  // Identifies this one operation, and is the value that GetPolicyActivationRequest takes as
  // ActivationID.
  int64_t ID = 0;
  v3::Network Network;
  PolicyActivationOperation Operation;
  int64_t PolicyID = 0;
  ActivationStatus Status;
  int64_t PolicyVersion = 0;
  bool PolicyVersionDeleted = false;
  v3::Links Links;

  FIELDS(FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"), FIELD(FinishDate, "finishDate"),
         FIELD(ID, "id"), FIELD(Network, "network"), FIELD(Operation, "operation"), FIELD(PolicyID, "policyId"),
         FIELD(Status, "status"), FIELD(PolicyVersion, "policyVersion"),
         FIELD(PolicyVersionDeleted, "policyVersionDeleted"), FIELD(Links, "links"));
};

// The two are kept apart because the latest operation need not be the one in effect, for instance
// while it is still IN_PROGRESS or after it FAILED. Either may be absent, so test before reading.
struct ActivationInfo {
  std::optional<PolicyActivation> Effective;  // In use on the network.
  std::optional<PolicyActivation> Latest;

  FIELDS(FIELD(Effective, "effective"), FIELD(Latest, "latest"));
};

struct CurrentActivations {
  ActivationInfo Production;
  ActivationInfo Staging;

  FIELDS(FIELD(Production, "production"), FIELD(Staging, "staging"));
};

// Holds no match rules; those belong to the policy's versions.
struct Policy {
  std::string FlexruleType;
  std::string CreatedBy;
  std::string CreatedDate;
  v3::CurrentActivations CurrentActivations;
  // Optional, so that a policy without a description stays distinct from one whose description is
  // empty.
  std::optional<std::string> Description;
  int64_t GroupID = 0;
  int64_t ID = 0;
  v3::Links Links;
  std::string ModifiedBy;
  std::optional<std::string> ModifiedDate;
  std::string Name;
  std::string PolicyType;

  FIELDS(FIELD(FlexruleType, "flexruleType"), FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"),
         FIELD(CurrentActivations, "currentActivations"), FIELD(Description, "description"), FIELD(GroupID, "groupId"),
         FIELD(ID, "id"), FIELD(Links, "links"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate").OmitEmpty(), FIELD(Name, "name"), FIELD(PolicyType, "policyType"));
};

struct ListPoliciesResponse {
  std::vector<Policy> Content;
  v3::Links Links;
  v3::Page Page;

  FIELDS(FIELD(Content, "content"), FIELD(Links, "links"), FIELD(Page, "page"));
};

struct ListPoliciesRequest {
  int Page = 0;
  int Size = 0;

  // These fields have no JSON names: they are declared for checking, and ListPolicies sends them
  // in the query.
  FIELDS(FIELD(Page).Min(0), FIELD(Size).Min(10));
};

// Required refuses an ID of 0, the default, so a forgotten ID fails the check. DeletePolicyRequest
// is the same type, so a change of rule here affects deletion too.
struct GetPolicyRequest {
  int64_t PolicyID = 0;

  FIELDS(FIELD(PolicyID).Required());
};

using DeletePolicyRequest = GetPolicyRequest;

// Letters, digits and underscores.
const Pattern& SharedPolicyNamePattern();

// Shared by the names of new and cloned policies so that both obey one rule. It starts without a
// dot because it is written after one, as in FIELD(...).NAME_CHECKS. "shop_1" passes, "shop-1"
// does not, and 65 characters are too many. The message repeats the pattern as text, so a change
// to the pattern must be made in both places.
#define ORBISK_FLEXRULES_NAME_CHECKS      \
  Required()                              \
      .Length(0, 64)                      \
      .Matches(SharedPolicyNamePattern()) \
      .Message("value '{}' is invalid. Must be of format: ^[a-z_A-Z0-9]+$")

struct CreatePolicyRequest {
  std::string FlexruleType;
  std::optional<std::string> Description;
  int64_t GroupID = 0;
  std::string Name;
  std::string PolicyType;

  // The allowed values stand twice, in OneOf and in the message, and must be changed together. The
  // {} in the message is the place for the refused value.
  FIELDS(FIELD(FlexruleType, "flexruleType")
             .Required()
             .OneOf({"BX", "ZV", "HG", "QM", "OD", "KS"})
             .Message("value '{}' is invalid. Must be one of: 'BX', 'ZV', 'HG', 'QM', 'OD', 'KS'"),
         FIELD(Description, "description").OmitEmpty().Length(0, 255), FIELD(GroupID, "groupId").Required(),
         FIELD(Name, "name").ORBISK_FLEXRULES_NAME_CHECKS,
         FIELD(PolicyType, "policyType")
             .OmitEmpty()
             .OneOf({"SHARED"})
             .Message("value '{}' is invalid. Must be "
                      "'SHARED'"));
};

// GroupID must be given on each update, even when only the description changes. There is no name
// here, so an update cannot rename a policy.
struct UpdatePolicyBodyParams {
  int64_t GroupID = 0;
  std::optional<std::string> Description;

  FIELDS(FIELD(GroupID, "groupId").Required(), FIELD(Description, "description").OmitEmpty().Length(0, 255));
};

struct UpdatePolicyRequest {
  int64_t PolicyID = 0;
  UpdatePolicyBodyParams BodyParams;

  // Nested carries the checks into BodyParams, so a missing GroupID there is found along with a
  // missing PolicyID.
  FIELDS(FIELD(PolicyID).Required(), FIELD(BodyParams).Nested());
};

// Unlike in CreatePolicyRequest, GroupID may be left at 0 here, and is then not sent. NewName is
// required and follows the same rule as the name of a new policy.
struct ClonePolicyBodyParams {
  std::vector<int64_t> AdditionalVersions;
  int64_t GroupID = 0;
  std::string NewName;

  FIELDS(FIELD(AdditionalVersions, "additionalVersions").OmitEmpty(), FIELD(GroupID, "groupId").OmitEmpty(),
         FIELD(NewName, "newName").ORBISK_FLEXRULES_NAME_CHECKS);
};

#undef ORBISK_FLEXRULES_NAME_CHECKS

struct ClonePolicyRequest {
  int64_t PolicyID = 0;
  ClonePolicyBodyParams BodyParams;

  FIELDS(FIELD(PolicyID).Required(), FIELD(BodyParams).Nested());
};

// Versions.

struct MatchRulesWarning {
  std::string Detail;
  // A JSON Pointer counts array elements from 0, so one such as /matchRules/2 points at the third
  // rule.
  std::string JSONPointer;
  std::string Title;
  std::string Type;

  FIELDS(FIELD(Detail, "detail"), FIELD(JSONPointer, "jsonPointer").OmitEmpty(), FIELD(Title, "title"),
         FIELD(Type, "type"));
};

// Both ID and PolicyVersion are numbers, but paths take PolicyVersion: the get, update and delete
// requests carry it, and none of them has a place for ID.
struct PolicyVersion {
  std::string CreatedBy;
  std::string CreatedDate;
  std::optional<std::string> Description;
  int64_t ID = 0;
  bool Immutable = false;
  // Absent when the answer gives no rules, which differs from an empty list, so test it before
  // use.
  std::optional<v3::MatchRules> MatchRules;
  std::optional<std::vector<MatchRulesWarning>> MatchRulesWarnings;  // Absent when the answer has no list.
  std::string ModifiedBy;
  std::optional<std::string> ModifiedDate;
  int64_t PolicyID = 0;
  // A data member may share its struct's name only while the struct declares no constructor;
  // adding one would stop this from compiling.
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"), FIELD(Description, "description"),
         FIELD(ID, "id"), FIELD(Immutable, "immutable"), FIELD(MatchRules, "matchRules"),
         FIELD(MatchRulesWarnings, "matchRulesWarnings"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate").OmitEmpty(), FIELD(PolicyID, "policyId"), FIELD(PolicyVersion, "version"));
};

// Leaves out the match rules and their warnings; read a single version with GetPolicyVersion to
// get them.
struct ListPolicyVersionsItem {
  std::string CreatedBy;
  std::string CreatedDate;
  std::optional<std::string> Description;
  int64_t ID = 0;
  bool Immutable = false;
  v3::Links Links;
  std::string ModifiedBy;
  std::optional<std::string> ModifiedDate;
  int64_t PolicyID = 0;
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(CreatedBy, "createdBy"), FIELD(CreatedDate, "createdDate"), FIELD(Description, "description"),
         FIELD(ID, "id"), FIELD(Immutable, "immutable"), FIELD(Links, "links"), FIELD(ModifiedBy, "modifiedBy"),
         FIELD(ModifiedDate, "modifiedDate").OmitEmpty(), FIELD(PolicyID, "policyId"), FIELD(PolicyVersion, "version"));
};

struct ListPolicyVersions {
  std::vector<ListPolicyVersionsItem> PolicyVersions;
  v3::Links Links;
  v3::Page Page;

  // The API calls the list "content", as in the other paged answers here, whatever the member is
  // called.
  FIELDS(FIELD(PolicyVersions, "content"), FIELD(Links, "links"), FIELD(Page, "page"));
};

struct PolicyActivations {
  v3::Page Page;
  // Has the struct's own name, so this struct must not declare a constructor either.
  std::vector<PolicyActivation> PolicyActivations;
  v3::Links Links;

  FIELDS(FIELD(Page, "page"), FIELD(PolicyActivations, "content"), FIELD(Links, "links"));
};

// Each item names one network, so a property that uses the policy on both networks needs two
// items. PolicyVersion, read from "version", is the policy's version and not the property's.
struct ListPolicyPropertiesItem {
  int64_t GroupID = 0;
  int64_t ID = 0;
  std::string Name;
  v3::Network Network;
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(GroupID, "groupId"), FIELD(ID, "id"), FIELD(Name, "name"), FIELD(Network, "network"),
         FIELD(PolicyVersion, "version"));
};

struct ListActivePolicyPropertiesResponse {
  v3::Page Page;
  std::vector<ListPolicyPropertiesItem> PolicyProperties;
  v3::Links Links;

  FIELDS(FIELD(Page, "page"), FIELD(PolicyProperties, "content"), FIELD(Links, "links"));
};

// At most 5000 rules, and then the list's listing of its findings as this field's one message. The list has walked
// its rules, so they are not walked again.
#define ORBISK_FLEXRULES_VERSION_BODY                                                                             \
  FIELD(Description, "description").OmitEmpty().Length(0, 255),                                                   \
      FIELD(MatchRules, "matchRules")                                                                             \
          .Length(0, 5000)                                                                                        \
          .Check([](const std::optional<v3::MatchRules>& rules) { return rules ? rules->Validate() : Status(); }) \
          .Nested()                                                                                               \
          .When([](const Self&) { return false; })

// UpdatePolicyVersion is this same type, so a new version and a changed one obey the same limits:
// 5000 rules pass the length check and 5001 do not.
struct CreatePolicyVersion {
  std::optional<std::string> Description;
  // When unset, the macro's Check returns an empty Status, so a version without rules passes it.
  // When set, even to an empty list, the list's own Validate decides.
  std::optional<v3::MatchRules> MatchRules;

  FIELDS(ORBISK_FLEXRULES_VERSION_BODY);
};

using UpdatePolicyVersion = CreatePolicyVersion;

#undef ORBISK_FLEXRULES_VERSION_BODY

struct CreatePolicyVersionRequest {
  CreatePolicyVersion Body;
  int64_t PolicyID = 0;

  // Body is embedded, so its findings stand beside that of PolicyID and not under a name of their
  // own. CreatePolicyVersion sends request.Body alone, which keeps PolicyID out of the JSON.
  FIELDS(EMBED(Body), FIELD(PolicyID).Required());
};

struct UpdatePolicyVersionRequest {
  UpdatePolicyVersion Body;
  int64_t PolicyID = 0;
  int64_t PolicyVersion = 0;

  // A version of 0 counts as not given and is refused, as is a policy ID of 0.
  FIELDS(EMBED(Body), FIELD(PolicyID).Required(), FIELD(PolicyVersion).Required());
};

struct GetPolicyVersionRequest {
  int64_t PolicyID = 0;
  int64_t PolicyVersion = 0;

  // Declares no rules, in contrast to the delete request with the same two members, so zeros are
  // not refused here.
  FIELDS();
};

struct DeletePolicyVersionRequest {
  int64_t PolicyID = 0;
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(PolicyID).Required(), FIELD(PolicyVersion).Required());
};

// Also of the activations and of the properties.
struct ListPolicyVersionsRequest {
  int64_t PolicyID = 0;
  int Page = 0;
  int Size = 0;

  // A rule changed here applies to three operations, since the activation and property lists use
  // this same type. PolicyID ends up in the path, and Size and Page in the query.
  FIELDS(FIELD(PolicyID).Required(), FIELD(Size).Min(10), FIELD(Page).Min(0));
};

using ListPolicyActivationsRequest = ListPolicyVersionsRequest;
using ListActivePolicyPropertiesRequest = ListPolicyVersionsRequest;

// Serves activation and deactivation alike, so a deactivation must name its version and network
// too.
struct ActivatePolicyRequest {
  int64_t PolicyID = 0;
  v3::Network Network;
  int64_t PolicyVersion = 0;

  // Only the upper-case words pass: the version-2 spellings "staging" and "prod" are refused here,
  // so a network name taken from there must be translated first.
  FIELDS(FIELD(PolicyID).Required(),
         FIELD(Network)
             .Required()
             .OneOf({"STAGING", "PRODUCTION"})
             .Message("value '{}' is invalid. Must be one of: "
                      "'STAGING' or 'PRODUCTION'"),
         FIELD(PolicyVersion).Required());
};

using DeactivatePolicyRequest = ActivatePolicyRequest;

// Both IDs are needed because the path names the activation beneath its policy.
struct GetPolicyActivationRequest {
  int64_t PolicyID = 0;
  int64_t ActivationID = 0;

  FIELDS(FIELD(PolicyID).Required(), FIELD(ActivationID).Required());
};

}  // namespace orbisk::flexrules::v3
