// The versions of a legacy policy with their match rules, their activation on properties, and the properties that use
// a policy.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/match_rules.h"
#include "apiclient/flexrules/origins.h"
#include "apiclient/flexrules/policies.h"

namespace orbisk::flexrules {

// "1.0", the only format written; empty leaves it out.
using MatchRuleFormat = std::string;

// At most 5000 rules, and then the list's listing of its findings as this field's one message. The list has walked
// its rules, so they are not walked again.
#define ORBISK_FLEXRULES_RULES_FIELD                                              \
  FIELD(MatchRules, "matchRules")                                                 \
      .Length(0, 5000)                                                            \
      .Check([](const flexrules::MatchRules& rules) { return rules.Validate(); }) \
      .Nested()                                                                   \
      .When([](const Self&) { return false; })

// Written for use inside FIELDS of a struct that has members called MatchRuleFormat and
// MatchRules, since FIELD names a member and not a type. The message counts the empty format as
// valid beside "1.0".
#define ORBISK_FLEXRULES_FORMAT_FIELD       \
  FIELD(MatchRuleFormat, "matchRuleFormat") \
      .OmitEmpty()                          \
      .OneOf({"1.0"})                       \
      .Message("value '{}' is invalid. Must be one of: '1.0' or '' (empty)")

// A version as an answer brings it. Its fields have names and rules for leaving them out, but no
// checks, so the limits that the create and update bodies set on the description, the format and
// the number of rules are not applied to what is read.
struct PolicyVersion {
  std::string Location;
  int64_t RevisionID = 0;
  int64_t PolicyID = 0;
  int64_t Version = 0;
  std::string Description;
  std::string CreatedBy;
  int64_t CreateDate = 0;
  std::string LastModifiedBy;
  int64_t LastModifiedDate = 0;
  bool RulesLocked = false;
  PolicyActivations Activations;
  std::optional<flexrules::MatchRules> MatchRules;  // Absent when the answer has none, which differs from empty.
  // The type is qualified, as for MatchRules above, because the member has the same name: C++
  // rejects a struct in which a plain name first means the type and then the member.
  flexrules::MatchRuleFormat MatchRuleFormat;
  bool Deleted = false;
  std::optional<std::vector<Warning>> Warnings;  // The same.

  FIELDS(FIELD(Location, "location"), FIELD(RevisionID, "revisionId"), FIELD(PolicyID, "policyId"),
         FIELD(Version, "version"), FIELD(Description, "description"), FIELD(CreatedBy, "createdBy"),
         FIELD(CreateDate, "createDate"), FIELD(LastModifiedBy, "lastModifiedBy"),
         FIELD(LastModifiedDate, "lastModifiedDate"), FIELD(RulesLocked, "rulesLocked"),
         FIELD(Activations, "activations"), FIELD(MatchRules, "matchRules"), FIELD(MatchRuleFormat, "matchRuleFormat"),
         FIELD(Deleted, "deleted").OmitEmpty(), FIELD(Warnings, "warnings").OmitBlank());
};

using PolicyVersions = std::vector<PolicyVersion>;

// The rules are a plain list here and not an optional as in PolicyVersion, so "no rules given" and
// "an empty list" are the same thing; both have length 0, which the range from 0 to 5000 admits.
struct CreatePolicyVersion {
  std::string Description;
  flexrules::MatchRuleFormat MatchRuleFormat;
  flexrules::MatchRules MatchRules;

  // A description of length 255 passes and one of 256 is refused; an empty one is left out.
  FIELDS(FIELD(Description, "description").OmitEmpty().Length(0, 255), ORBISK_FLEXRULES_FORMAT_FIELD,
         ORBISK_FLEXRULES_RULES_FIELD);
};

// EMBED brings in the fields of the body with their checks. PolicyID is not among FIELDS, so it
// has no name in the body and no check here: the caller must set it, and a 0 left from the default
// is not refused by these rules.
struct CreatePolicyVersionRequest {
  CreatePolicyVersion Body;
  int64_t PolicyID = 0;

  FIELDS(EMBED(Body));
};

// Differs from the create body only in Deleted. The format and the rules go through the same
// macros, so a change to either macro affects both bodies.
struct UpdatePolicyVersion {
  std::string Description;
  flexrules::MatchRuleFormat MatchRuleFormat;
  flexrules::MatchRules MatchRules;
  bool Deleted = false;

  // Unlike in PolicyVersion, "deleted" has no OmitEmpty here, so false is not marked to be left
  // out: a caller who does not set it still states that the version is not deleted.
  FIELDS(FIELD(Description, "description").OmitEmpty().Length(0, 255), ORBISK_FLEXRULES_FORMAT_FIELD,
         ORBISK_FLEXRULES_RULES_FIELD, FIELD(Deleted, "deleted"));
};

#undef ORBISK_FLEXRULES_FORMAT_FIELD
#undef ORBISK_FLEXRULES_RULES_FIELD

struct UpdatePolicyVersionRequest {
  UpdatePolicyVersion Body;
  int64_t PolicyID = 0;
  int64_t Version = 0;

  FIELDS(EMBED(Body));
};

// With empty FIELDS nothing is named or checked here, so a PolicyID or Version of 0 is not refused
// by this struct.
struct GetPolicyVersionRequest {
  int64_t PolicyID = 0;
  int64_t Version = 0;
  bool OmitRules = false;

  FIELDS();
};

struct DeletePolicyVersionRequest {
  int64_t PolicyID = 0;
  int64_t Version = 0;

  FIELDS();
};

// PageSize is optional so that "not set" can be told from 0; it has no check of its own.
struct ListPolicyVersionsRequest {
  int64_t PolicyID = 0;
  bool IncludeRules = false;
  bool IncludeDeleted = false;
  bool IncludeActivations = false;
  int Offset = 0;
  std::optional<int> PageSize;

  // The fields have no wire names, as they are listed for their checks alone. An Offset of 0
  // passes and -1 does not.
  FIELDS(FIELD(PolicyID).Required(), FIELD(Offset).Min(0));
};

struct ListPolicyActivationsRequest {
  int64_t PolicyID = 0;
  PolicyActivationNetwork Network;
  std::string PropertyName;

  // Network is not Required, and the message counts the empty value as valid, so it may be left
  // unset here, unlike in PolicyVersionActivation. PropertyName has no rule.
  FIELDS(FIELD(PolicyID).Required(), FIELD(Network)
                                         .OneOf({"staging", "prod"})
                                         .Message("value '{}' is invalid. Must be one of: 'staging', 'prod' "
                                                  "or '' (empty)"));
};

struct PolicyVersionActivation {
  PolicyActivationNetwork Network;
  std::vector<std::string> AdditionalPropertyNames;

  // ReportAs gives the path as a caller sees it from ActivatePolicyVersionRequest, whose member is
  // RequestBody; rename that member and these texts must follow.
  FIELDS(FIELD(Network, "network")
             .Required()
             .OneOf({"staging", "prod"})
             .Message("value '{}' is invalid. Must be one of: 'staging' or 'prod'")
             .ReportAs("RequestBody.Network"),
         FIELD(AdditionalPropertyNames, "additionalPropertyNames")
             .OmitEmpty()
             .Required()
             .ReportAs("RequestBody.AdditionalPropertyNames"));
};

struct ActivatePolicyVersionRequest {
  int64_t PolicyID = 0;
  bool Async = false;  // Never sent.
  int64_t Version = 0;
  PolicyVersionActivation RequestBody;

  FIELDS(FIELD(PolicyID).Required(), FIELD(Version).Required(), EMBED(RequestBody));
};

struct GetPolicyPropertiesRequest {
  int64_t PolicyID = 0;

  FIELDS();
};

// Network is left out of FIELDS, so an unknown or empty network is not refused here, while both
// IDs must be set.
struct DeletePolicyPropertyRequest {
  int64_t PolicyID = 0;
  int64_t PropertyID = 0;
  PolicyActivationNetwork Network;

  FIELDS(FIELD(PolicyID).Required(), FIELD(PropertyID).Required());
};

struct FlexrulesOrigin {
  std::string OriginID;
  std::string Hostname;
  OriginType Type;
  std::string Checksum;
  std::string Description;

  FIELDS(FIELD(OriginID, "id"), FIELD(Hostname, "hostname"), FIELD(Type, "type"), FIELD(Checksum, "checksum"),
         FIELD(Description, "description"));
};

// ActivationDate is text, whereas the dates of PolicyVersion are integers, so the two cannot be
// compared directly.
struct NetworkStatus {
  std::string ActivatedBy;
  std::string ActivationDate;
  int64_t Version = 0;
  std::map<std::string, FlexrulesOrigin> FlexrulesOrigins;
  std::vector<std::string> ReferencedPolicies;

  FIELDS(FIELD(ActivatedBy, "activatedBy"), FIELD(ActivationDate, "activationDate"), FIELD(Version, "version"),
         FIELD(FlexrulesOrigins, "flexrulesOrigins"), FIELD(ReferencedPolicies, "referencedPolicies"));
};

// None of the three statuses is optional, so one that was never filled in looks like a status with
// empty texts and Version 0.
struct PolicyProperty {
  int64_t GroupID = 0;
  int64_t ID = 0;
  std::string Name;
  NetworkStatus NewestVersion;
  NetworkStatus Production;
  NetworkStatus Staging;

  FIELDS(FIELD(GroupID, "groupId"), FIELD(ID, "id"), FIELD(Name, "name"), FIELD(NewestVersion, "newestVersion"),
         FIELD(Production, "production"), FIELD(Staging, "staging"));
};

using PolicyProperties = std::map<std::string, PolicyProperty>;

}  // namespace orbisk::flexrules
