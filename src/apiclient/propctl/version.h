// The numbered versions of a property, and the behaviours and criteria that a version may use.
#pragma once

#include <cstdint>
#include <string>

#include "apiclient/propctl/network.h"
#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

inline constexpr api::OperationSentinel ErrGetPropertyVersions{"GetPropertyVersions", "fetching property versions"};
inline constexpr api::OperationSentinel ErrGetPropertyVersion{"GetPropertyVersion", "fetching property version"};
inline constexpr api::OperationSentinel ErrGetLatestVersion{"GetLatestVersion", "fetching latest property version"};
inline constexpr api::OperationSentinel ErrCreatePropertyVersion{"CreatePropertyVersion", "creating property version"};
inline constexpr api::OperationSentinel ErrGetAvailableBehaviors{"GetAvailableBehaviors",
                                                                 "fetching available behaviors"};
inline constexpr api::OperationSentinel ErrGetAvailableCriteria{"GetAvailableCriteria", "fetching available criteria"};

// The status of a version that has never been activated on a network.
inline constexpr char kVersionStatusInactive[] = "INACTIVE";

struct PropertyVersionGetItem {
  std::string Etag;
  std::string Note;
  std::string ProductID;
  std::string ProductionStatus;
  int64_t PropertyVersion = 0;
  std::string RuleFormat;
  std::string StagingStatus;
  std::string UpdatedByUser;
  std::string UpdatedDate;

  FIELDS(FIELD(Etag, "etag"), FIELD(Note, "note"), FIELD(ProductID, "productId"),
         FIELD(ProductionStatus, "productionStatus"), FIELD(PropertyVersion, "propertyVersion"),
         FIELD(RuleFormat, "ruleFormat"), FIELD(StagingStatus, "stagingStatus"), FIELD(UpdatedByUser, "updatedByUser"),
         FIELD(UpdatedDate, "updatedDate"));
};

struct GetPropertyVersionsRequest {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;
  int64_t Limit = 0;
  int64_t Offset = 0;

  FIELDS(FIELD(PropertyID).Required());
};

struct GetPropertyVersionRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required());
};

struct GetLatestVersionRequest {
  std::string PropertyID;
  std::string ActivatedOn;  // A network, or empty for the latest of all.
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(PropertyID).Required(), FIELD(ActivatedOn).OneOf({kProduction, kStaging}));
};

struct GetPropertyVersionsResponse {
  std::string PropertyID;
  std::string PropertyName;
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  std::string AssetID;
  ItemList<PropertyVersionGetItem> Versions;
  PropertyVersionGetItem Version;  // After the read of one version, the first of the list.

  FIELDS(FIELD(PropertyID, "propertyId"), FIELD(PropertyName, "propertyName"), FIELD(AccountID, "accountId"),
         FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(AssetID, "assetId"),
         FIELD(Versions, "versions"));
};

struct PropertyVersionCreate {
  int64_t CreateFromVersion = 0;
  std::string CreateFromVersionEtag;

  FIELDS(FIELD(CreateFromVersion, "createFromVersion").Required(),
         FIELD(CreateFromVersionEtag, "createFromVersionEtag").OmitEmpty());
};

struct CreatePropertyVersionRequest {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;
  PropertyVersionCreate Version;

  FIELDS(FIELD(PropertyID).Required(), FIELD(Version).Nested());
};

struct CreatePropertyVersionResponse {
  std::string VersionLink;
  int64_t PropertyVersion = 0;  // From the link.

  FIELDS(FIELD(VersionLink, "versionLink"));
};

struct Behavior {
  std::string Name;
  std::string SchemaLink;

  FIELDS(FIELD(Name, "name"), FIELD(SchemaLink, "schemaLink"));
};

using Criteria = Behavior;

struct GetBehaviorsResponse {
  std::string ContractID;
  std::string GroupID;
  std::string ProductID;
  std::string RuleFormat;
  ItemList<Behavior> AvailableBehaviors;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(ProductID, "productId"),
         FIELD(RuleFormat, "ruleFormat"), FIELD(AvailableBehaviors, "behaviors"));
};

struct GetCriteriaResponse {
  std::string ContractID;
  std::string GroupID;
  std::string ProductID;
  std::string RuleFormat;
  ItemList<Criteria> AvailableCriteria;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(ProductID, "productId"),
         FIELD(RuleFormat, "ruleFormat"), FIELD(AvailableCriteria, "criteria"));
};

}  // namespace orbisk::propctl
