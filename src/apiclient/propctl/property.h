// Properties: the platform's delivery configurations. Each lives in one contract and one group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

// Shapes of the requests and answers for properties. Fields with a JSON name travel in a body,
// while those without one are only checked there and reach the API through the path or the query.
// Answers also have fields outside FIELDS, which the client fills after decoding.
inline constexpr api::OperationSentinel ErrGetProperties{"GetProperties", "fetching properties"};
inline constexpr api::OperationSentinel ErrCreateProperty{"CreateProperty", "creating property"};
inline constexpr api::OperationSentinel ErrGetProperty{"GetProperty", "fetching property"};
inline constexpr api::OperationSentinel ErrRemoveProperty{"RemoveProperty", "removing property"};

struct Property {
  std::string AccountID;
  std::string AssetID;
  std::string ContractID;
  std::string GroupID;
  int64_t LatestVersion = 0;
  std::string Note;
  std::string ProductID;
  std::optional<int64_t> ProductionVersion;  // Absent while no version is active there.
  std::string PropertyID;
  std::string PropertyName;
  std::string RuleFormat;
  // Absent, not 0, while nothing is active on staging, as with ProductionVersion.
  std::optional<int64_t> StagingVersion;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(AssetID, "assetId"), FIELD(ContractID, "contractId"),
         FIELD(GroupID, "groupId"), FIELD(LatestVersion, "latestVersion"), FIELD(Note, "note"),
         FIELD(ProductID, "productId"), FIELD(ProductionVersion, "productionVersion").OmitEmpty(),
         FIELD(PropertyID, "propertyId"), FIELD(PropertyName, "propertyName"), FIELD(RuleFormat, "ruleFormat"),
         FIELD(StagingVersion, "stagingVersion").OmitEmpty());
};

struct GetPropertiesRequest {
  std::string ContractID;
  std::string GroupID;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required());
};

struct GetPropertiesResponse {
  ItemList<Property> Properties;

  FIELDS(FIELD(Properties, "properties"));
};

struct PropertyCloneFrom {
  // Left out of the JSON when empty, whereas PropertyID and Version below are sent whatever they
  // hold.
  std::string CloneFromVersionEtag;
  bool CopyHostnames = false;
  std::string PropertyID;
  int64_t Version = 0;

  FIELDS(FIELD(CloneFromVersionEtag, "cloneFromVersionEtag").OmitEmpty(),
         FIELD(CopyHostnames, "copyHostnames").OmitEmpty(), FIELD(PropertyID, "propertyId"), FIELD(Version, "version"));
};

struct PropertyCreate {
  // Absent for a property that starts without a source to copy.
  std::optional<PropertyCloneFrom> CloneFrom;
  std::string ProductID;
  std::string PropertyName;
  std::string RuleFormat;

  FIELDS(FIELD(CloneFrom, "cloneFrom").OmitEmpty(), FIELD(ProductID, "productId").Required(),
         FIELD(PropertyName, "propertyName").Required(), FIELD(RuleFormat, "ruleFormat").OmitEmpty());
};

struct CreatePropertyRequest {
  std::string ContractID;
  std::string GroupID;
  PropertyCreate Property;

  // Nested extends the check into PropertyCreate, so a missing ProductID or PropertyName is caught
  // as well. Property has no JSON name because it is itself the whole body.
  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(Property).Nested());
};

struct CreatePropertyResponse {
  propctl::Response Response;
  // A link that ends in "/properties/prp_7?groupId=grp_1" gives "prp_7".
  std::string PropertyID;  // From the link.
  std::string PropertyLink;

  FIELDS(EMBED(Response), FIELD(PropertyLink, "propertyLink"));
};

struct GetPropertyRequest {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;

  // Contract and group stay out of the check, so a caller who knows only the property's ID can
  // still read it.
  FIELDS(FIELD(PropertyID).Required());
};

struct GetPropertyResponse {
  // The type needs its namespace because the member has the same name and would otherwise change
  // what that name means within the struct. The same holds for Property below.
  propctl::Response Response;
  ItemList<propctl::Property> Properties;
  propctl::Property Property;  // The first of the list.

  FIELDS(EMBED(Response), FIELD(Properties, "properties"));
};

}  // namespace orbisk::propctl
