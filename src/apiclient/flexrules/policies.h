// Legacy (non-shared) policies and the activation records that policies and their versions carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/flexrules/problem.h"

namespace orbisk::flexrules {

// "staging" or "prod". The API also answers "STAGING", "PRODUCTION" and "production", which read as those two.
struct PolicyActivationNetwork : std::string {
  using std::string::string;
  // A base's copy and move constructors are not inherited, so without this one a whole std::string
  // would not convert. It keeps the spelling as given and checks nothing, unlike DecodeJson.
  PolicyActivationNetwork(std::string text) : std::string(std::move(text)) {}

  // Leaves kStaging or kProduction, so decoded values can be compared with those constants. Any
  // other text is an error, and the old value stays.
  Status DecodeJson(const Json& json);
};

inline constexpr std::string_view kStaging = "staging";
inline constexpr std::string_view kProduction = "prod";

// "active", "pending", "failed" and the others that the API gives.
using PolicyActivationStatus = std::string;

struct PolicyInfo {
  int64_t PolicyID = 0;
  std::string Name;
  int64_t Version = 0;
  PolicyActivationStatus Status;
  std::string StatusDetail;
  std::string ActivatedBy;
  int64_t ActivationDate = 0;

  FIELDS(FIELD(PolicyID, "policyId"), FIELD(Name, "name"), FIELD(Version, "version"), FIELD(Status, "status"),
         FIELD(StatusDetail, "statusDetail").OmitEmpty(), FIELD(ActivatedBy, "activatedBy"),
         FIELD(ActivationDate, "activationDate"));
};

struct PropertyInfo {
  std::string Name;
  int64_t Version = 0;
  int64_t GroupID = 0;
  PolicyActivationStatus Status;
  std::string ActivatedBy;
  int64_t ActivationDate = 0;

  FIELDS(FIELD(Name, "name"), FIELD(Version, "version"), FIELD(GroupID, "groupId"), FIELD(Status, "status"),
         FIELD(ActivatedBy, "activatedBy"), FIELD(ActivationDate, "activationDate"));
};

// One record joins one policy version to one property version on one network, so a policy used by
// two properties takes at least two records.
struct PolicyActivation {
  std::string APIVersion;
  PolicyActivationNetwork Network;
  // The type is qualified because the member has the same name, which hides the type within the
  // struct from here on.
  flexrules::PolicyInfo PolicyInfo;
  flexrules::PropertyInfo PropertyInfo;

  FIELDS(FIELD(APIVersion, "apiVersion"), FIELD(Network, "network"), FIELD(PolicyInfo, "policyInfo"),
         FIELD(PropertyInfo, "propertyInfo"));
};

using PolicyActivations = std::vector<PolicyActivation>;

struct Policy {
  std::string Location;
  int64_t PolicyID = 0;
  int64_t GroupID = 0;
  std::string Name;
  std::string Description;
  std::string CreatedBy;
  double CreateDate = 0;
  std::string LastModifiedBy;
  double LastModifiedDate = 0;
  PolicyActivations Activations;
  int64_t FlexruleID = 0;
  std::string FlexruleCode;
  std::string APIVersion;
  bool Deleted = false;

  FIELDS(FIELD(Location, "location"), FIELD(PolicyID, "policyId"), FIELD(GroupID, "groupId"), FIELD(Name, "name"),
         FIELD(Description, "description"), FIELD(CreatedBy, "createdBy"), FIELD(CreateDate, "createDate"),
         FIELD(LastModifiedBy, "lastModifiedBy"), FIELD(LastModifiedDate, "lastModifiedDate"),
         FIELD(Activations, "activations"), FIELD(FlexruleID, "flexruleId"), FIELD(FlexruleCode, "flexruleCode"),
         FIELD(APIVersion, "apiVersion"), FIELD(Deleted, "deleted"));
};

using Policies = std::vector<Policy>;

// Sent as the query alone.
struct ListPoliciesRequest {
  std::optional<int64_t> FlexruleID;  // Absent lists every kind.
  bool IncludeDeleted = false;
  int Offset = 0;
  // Being optional, an unset size stays distinct from 0, while Offset has no such unset state.
  std::optional<int> PageSize;

  FIELDS();
};

// With no fields declared, nothing here refuses a PolicyID of 0. RemovePolicyRequest is the same
// type, so a rule added here would bind removal too.
struct GetPolicyRequest {
  int64_t PolicyID = 0;

  FIELDS();
};

using RemovePolicyRequest = GetPolicyRequest;

// Letters, digits and underscores.
const Pattern& PolicyNamePattern();
// The same, and dots and hyphens.
const Pattern& PropertyNamePattern();

struct CreatePolicyRequest {
  std::string Name;
  // Zero is a valid kind here, as the range is 0 to 13, so the field has no OmitEmpty and 0 cannot
  // stand for "not given".
  int64_t FlexruleID = 0;
  std::string Description;
  std::string PropertyName;
  int64_t GroupID = 0;

  // Length sets only the upper bound; Required and the pattern's "+" refuse an empty name.
  // "promo_2" passes as Name but "promo-2" does not, though as PropertyName it would.
  FIELDS(FIELD(Name, "name").Required().Length(0, 64).Matches(PolicyNamePattern()),
         FIELD(FlexruleID, "flexruleId").Min(0).Max(13), FIELD(Description, "description").OmitEmpty().Length(0, 255),
         FIELD(PropertyName, "propertyName").OmitEmpty().Matches(PropertyNamePattern()),
         FIELD(GroupID, "groupId").OmitEmpty());
};

// Each field is OmitEmpty, so a default value means "not given": Deleted travels only when true.
struct UpdatePolicy {
  std::string Name;
  std::string Description;
  std::string PropertyName;
  int64_t GroupID = 0;
  bool Deleted = false;

  FIELDS(FIELD(Name, "name").OmitEmpty().Length(0, 64).Matches(PolicyNamePattern()),
         FIELD(Description, "description").OmitEmpty().Length(0, 255),
         FIELD(PropertyName, "propertyName").OmitEmpty().Matches(PropertyNamePattern()),
         FIELD(GroupID, "groupId").OmitEmpty(), FIELD(Deleted, "deleted").OmitEmpty());
};

// EMBED puts the fields of Body at the top level of the JSON. PolicyID is not declared as a field,
// so it is neither sent in the body nor checked.
struct UpdatePolicyRequest {
  UpdatePolicy Body;
  int64_t PolicyID = 0;

  FIELDS(EMBED(Body));
};

}  // namespace orbisk::flexrules
