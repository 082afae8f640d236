// Includes: reusable pieces of rule tree that properties refer to. Like properties, they have numbered versions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/propctl/response.h"
#include "apiclient/propctl/version.h"

namespace orbisk::propctl {

// Each of these belongs to one operation in include.cpp. Those of the lookups and creations are
// also passed to the steps after the call, so a bad link or an empty list is reported under the
// same operation as a failed request.
inline constexpr api::OperationSentinel ErrListIncludes{"ListIncludes", "list Includes"};
inline constexpr api::OperationSentinel ErrListIncludeParents{"ListIncludeParents", "list Include Parents"};
inline constexpr api::OperationSentinel ErrGetInclude{"GetInclude", "get an Include"};
inline constexpr api::OperationSentinel ErrCreateInclude{"CreateInclude", "create an Include"};
inline constexpr api::OperationSentinel ErrDeleteInclude{"DeleteInclude", "delete an Include"};
inline constexpr api::OperationSentinel ErrCreateIncludeVersion{"CreateIncludeVersion", "create an include version"};
inline constexpr api::OperationSentinel ErrGetIncludeVersion{"GetIncludeVersion", "get an include version"};
inline constexpr api::OperationSentinel ErrListIncludeVersions{"ListIncludeVersions", "list include versions"};
inline constexpr api::OperationSentinel ErrListIncludeVersionAvailableCriteria{
    "ListIncludeVersionAvailableCriteria", "list include version available criteria"};
inline constexpr api::OperationSentinel ErrListIncludeVersionAvailableBehaviors{
    "ListIncludeVersionAvailableBehaviors", "list include version available behaviors"};
inline constexpr api::OperationSentinel ErrListAvailableIncludes{"ListAvailableIncludes",
                                                                 "fetching available includes"};
inline constexpr api::OperationSentinel ErrListReferencedIncludes{"ListReferencedIncludes",
                                                                  "fetching referenced includes"};

// The two types that CreateIncludeRequest accepts; another value fails its check.
inline constexpr char kIncludeTypeMicroservices[] = "MICROSERVICES";
inline constexpr char kIncludeTypeCommonSettings[] = "COMMON_SETTINGS";

// LatestVersion is a plain number, while the production and staging versions are optional: a
// caller must test them before use, and an absent one is distinct from 0.
struct Include {
  std::string AccountID;
  std::string AssetID;
  std::string ContractID;
  std::string GroupID;
  std::string IncludeID;
  std::string IncludeName;
  std::string IncludeType;
  int64_t LatestVersion = 0;
  std::optional<int64_t> ProductionVersion;
  std::optional<std::string> PropertyType;
  std::optional<int64_t> StagingVersion;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(AssetID, "assetId"), FIELD(ContractID, "contractId"),
         FIELD(GroupID, "groupId"), FIELD(IncludeID, "includeId"), FIELD(IncludeName, "includeName"),
         FIELD(IncludeType, "includeType"), FIELD(LatestVersion, "latestVersion"),
         FIELD(ProductionVersion, "productionVersion"), FIELD(PropertyType, "propertyType"),
         FIELD(StagingVersion, "stagingVersion"));
};

// GroupID may be left empty; only the contract is needed to list includes.
struct ListIncludesRequest {
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(ContractID).Required());
};

// Unlike for listing, the group is required here too.
struct GetIncludeRequest {
  std::string ContractID;
  std::string GroupID;
  std::string IncludeID;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(IncludeID).Required());
};

struct ListIncludesResponse {
  // The type is written with its namespace because the next member is itself called Include and
  // hides the type inside this struct.
  ItemList<propctl::Include> Includes;
  propctl::Include Include;  // After GetInclude, the first of the list.

  FIELDS(FIELD(Includes, "includes"));
};

// The include alone identifies what to look up, so contract and group have no rule.
struct ListIncludeParentsRequest {
  std::string ContractID;
  std::string GroupID;
  std::string IncludeID;

  FIELDS(FIELD(IncludeID).Required());
};

// The optional versions follow the same rule as in Include: no value means that the answer gave
// none.
struct ParentProperty {
  std::string AccountID;
  std::string AssetID;
  std::string ContractID;
  std::string GroupID;
  std::optional<int64_t> ProductionVersion;
  std::string PropertyID;
  std::string PropertyName;
  std::optional<int64_t> StagingVersion;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(AssetID, "assetId"), FIELD(ContractID, "contractId"),
         FIELD(GroupID, "groupId"), FIELD(ProductionVersion, "productionVersion"), FIELD(PropertyID, "propertyId"),
         FIELD(PropertyName, "propertyName"), FIELD(StagingVersion, "stagingVersion"));
};

struct ListIncludeParentsResponse {
  ItemList<ParentProperty> Properties;

  FIELDS(FIELD(Properties, "properties"));
};

// Names the include and version to copy. Both are required once this record is present, while the
// etag may stay empty and is then not sent.
struct CloneIncludeFrom {
  std::string CloneFromVersionEtag;
  std::string IncludeID;
  int64_t Version = 0;

  // ReportAs puts the owner's name before the field, so a failed check reads as
  // CloneIncludeFrom.Version and is not mistaken for a field of the request around it.
  FIELDS(FIELD(CloneFromVersionEtag, "cloneFromVersionEtag").OmitEmpty(),
         FIELD(IncludeID, "includeId").ReportAs("CloneIncludeFrom.IncludeID").Required(),
         FIELD(Version, "version").ReportAs("CloneIncludeFrom.Version").Required());
};

// Doubles as the body of the creation. The contract and group are listed for their rules only and
// have no wire names.
struct CreateIncludeRequest {
  std::string ContractID;
  std::string GroupID;
  std::string IncludeName;
  std::string IncludeType;
  std::string ProductID;
  std::string RuleFormat;
  // With no value, nothing is cloned: OmitEmpty leaves "cloneFrom" out of the body and the nested
  // rules have nothing to apply to.
  std::optional<propctl::CloneIncludeFrom> CloneIncludeFrom;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(IncludeName, "includeName").Required(),
         FIELD(IncludeType, "includeType").Required().OneOf({kIncludeTypeMicroservices, kIncludeTypeCommonSettings}),
         FIELD(ProductID, "productId").Required(), FIELD(RuleFormat, "ruleFormat").OmitEmpty(),
         FIELD(CloneIncludeFrom, "cloneFrom").OmitEmpty().Nested());
};

// Filled from response headers by CreateInclude, which is why there are no FIELDS. The numbers
// stay text exactly as received and are not parsed.
struct CreateIncludeResponseHeaders {
  std::string IncludesLimitTotal;
  std::string IncludesLimitRemaining;
};

// Three sources meet here: the link comes from the body, the ID is derived from that link, and the
// limits come from the headers. Only the link is therefore listed in FIELDS.
struct CreateIncludeResponse {
  std::string IncludeID;  // From the link.
  std::string IncludeLink;
  CreateIncludeResponseHeaders ResponseHeaders;

  FIELDS(FIELD(IncludeLink, "includeLink"));
};

// A new version always starts from an existing one, so CreateFromVersion must be set; 0 counts as
// missing. IncludeID has no wire name because it goes into the path.
struct CreateIncludeVersionRequest {
  std::string IncludeID;
  int64_t CreateFromVersion = 0;
  std::string CreateFromVersionEtag;

  FIELDS(FIELD(IncludeID).Required(), FIELD(CreateFromVersion, "createFromVersion").Required(),
         FIELD(CreateFromVersionEtag, "createFromVersionEtag").OmitEmpty());
};

// The answer carries no number of its own, so Version stays 0 until CreateIncludeVersion has
// parsed the link.
struct CreateIncludeVersionResponse {
  std::string VersionLink;
  int64_t Version = 0;  // From the link.

  FIELDS(FIELD(VersionLink, "versionLink"));
};

struct IncludeVersion {
  std::string UpdatedByUser;
  std::string UpdatedDate;
  std::string ProductionStatus;
  std::string Etag;
  std::string ProductID;
  std::string Note;
  std::string RuleFormat;
  // Shares the struct's name, which the language allows only while the struct declares no
  // constructor.
  int64_t IncludeVersion = 0;
  std::string StagingStatus;

  FIELDS(FIELD(UpdatedByUser, "updatedByUser"), FIELD(UpdatedDate, "updatedDate"),
         FIELD(ProductionStatus, "productionStatus"), FIELD(Etag, "etag"), FIELD(ProductID, "productId"),
         FIELD(Note, "note"), FIELD(RuleFormat, "ruleFormat"), FIELD(IncludeVersion, "includeVersion"),
         FIELD(StagingStatus, "stagingStatus"));
};

// All four members are required: two fill the path and two the query.
struct GetIncludeVersionRequest {
  std::string IncludeID;
  int64_t Version = 0;
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(IncludeID).Required(), FIELD(Version).Required(), FIELD(ContractID).Required(),
         FIELD(GroupID).Required());
};

// The members before the list describe the include that all the listed versions belong to.
struct ListIncludeVersionsResponse {
  std::string IncludeID;
  std::string IncludeName;
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  std::string AssetID;
  std::string IncludeType;
  ItemList<propctl::IncludeVersion> Versions;
  // Not decoded from the answer, so it is absent from FIELDS and keeps its defaults after a plain
  // listing.
  propctl::IncludeVersion IncludeVersion;  // After GetIncludeVersion, the first of the list.

  FIELDS(FIELD(IncludeID, "includeId"), FIELD(IncludeName, "includeName"), FIELD(AccountID, "accountId"),
         FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(AssetID, "assetId"),
         FIELD(IncludeType, "includeType"), FIELD(Versions, "versions"));
};

// Has no contract or group, so the call made with it sends no query.
struct ListAvailableCriteriaRequest {
  std::string IncludeID;
  int64_t Version = 0;

  FIELDS(FIELD(IncludeID).Required(), FIELD(Version).Required());
};

// An include that a property version may use.
struct ExternalIncludeData {
  std::string IncludeID;
  std::string IncludeName;
  std::string IncludeType;
  std::string FileName;
  std::string ProductName;
  std::string RuleFormat;

  // The ID and name are called "id" and "name" here, not "includeId" and "includeName" as in
  // Include, so the two types cannot stand in for each other when decoding.
  FIELDS(FIELD(IncludeID, "id"), FIELD(IncludeName, "name"), FIELD(IncludeType, "includeType"),
         FIELD(FileName, "fileName"), FIELD(ProductName, "productName"), FIELD(RuleFormat, "ruleFormat"));
};

// Needs no FIELDS because it is never decoded itself: ListAvailableIncludes builds it from the
// answer's map.
struct ListAvailableIncludesResponse {
  std::vector<ExternalIncludeData> AvailableIncludes;  // Sorted by ID.
};

// Stricter than the check for property hostnames, which leaves contract and group without a rule.
struct ListReferencedIncludesRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required(), FIELD(ContractID).Required(),
         FIELD(GroupID).Required());
};

}  // namespace orbisk::propctl
