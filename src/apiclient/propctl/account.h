// What an account holds around its properties: contracts, groups, products, settings and rule formats; and the search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

// These are inline so that each has one address throughout the program; the operations in
// account.cpp hold pointers to them.
inline constexpr api::OperationSentinel ErrGetContracts{"GetContracts", "fetching contracts"};
inline constexpr api::OperationSentinel ErrGetGroups{"GetGroups", "fetching groups"};
inline constexpr api::OperationSentinel ErrGetProducts{"GetProducts", "fetching products"};
inline constexpr api::OperationSentinel ErrGetClientSettings{"GetClientSettings", "fetching client settings"};
inline constexpr api::OperationSentinel ErrUpdateClientSettings{"UpdateClientSettings", "updating client settings"};
inline constexpr api::OperationSentinel ErrGetRuleFormats{"GetRuleFormats", "fetching rule formats"};
inline constexpr api::OperationSentinel ErrSearchProperties{"SearchProperties", "searching for properties"};

struct Contract {
  std::string ContractID;
  std::string ContractTypeName;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(ContractTypeName, "contractTypeName"));
};

struct GetContractsResponse {
  std::string AccountID;
  ItemList<Contract> Contracts;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(Contracts, "contracts"));
};

// Groups come as a flat list, and the tree is found through ParentGroupID: a group "B" whose
// parent is "A" lies below the group with GroupID "A".
struct Group {
  std::string GroupID;
  std::string GroupName;
  std::string ParentGroupID;  // Empty for a top-level group.
  // An empty vector is written as null, not as [].
  std::vector<std::string> ContractIDs;

  FIELDS(FIELD(GroupID, "groupId"), FIELD(GroupName, "groupName"), FIELD(ParentGroupID, "parentGroupId").OmitEmpty(),
         FIELD(ContractIDs, "contractIds").NullWhenEmpty());
};

struct GetGroupsResponse {
  std::string AccountID;
  std::string AccountName;
  ItemList<Group> Groups;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(AccountName, "accountName"), FIELD(Groups, "groups"));
};

// Serves only for the check and as the source of the query parameter; it is never sent as a body.
struct GetProductsRequest {
  std::string ContractID;

  FIELDS(FIELD(ContractID).Required());
};

struct ProductItem {
  std::string ProductName;
  std::string ProductID;

  FIELDS(FIELD(ProductName, "productName"), FIELD(ProductID, "productId"));
};

struct GetProductsResponse {
  std::string AccountID;
  std::string ContractID;
  ItemList<ProductItem> Products;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(Products, "products"));
};

// Both the answer to a read and the body of an update. Neither field is omitted when empty, so an
// update built from a fresh record sends an empty format and false. Start from the settings just
// read to change only one of them.
struct ClientSettingsBody {
  std::string RuleFormat;
  bool UsePrefixes = false;

  FIELDS(FIELD(RuleFormat, "ruleFormat"), FIELD(UsePrefixes, "usePrefixes"));
};

struct GetRuleFormatsResponse {
  ItemList<std::string> RuleFormats;

  FIELDS(FIELD(RuleFormats, "ruleFormats"));
};

// Each of these is both an allowed Key and the member name that SearchProperties writes into the
// body, so editing the text changes the request itself.
inline constexpr char kSearchKeyEdgeHostname[] = "edgeHostname";
inline constexpr char kSearchKeyHostname[] = "hostname";
inline constexpr char kSearchKeyPropertyName[] = "propertyName";

// Key must be exactly one of the three constants above, and Value must be given. ReportAs makes a
// refusal speak of SearchKey and SearchValue instead of the member names.
struct SearchRequest {
  std::string Key;
  std::string Value;

  FIELDS(FIELD(Key)
             .ReportAs("SearchKey")
             .Required()
             .OneOf({kSearchKeyEdgeHostname, kSearchKeyHostname, kSearchKeyPropertyName}),
         FIELD(Value).ReportAs("SearchValue").Required());
};

// One property version that matches.
struct SearchItem {
  std::string AccountID;
  std::string AssetID;
  std::string ContractID;
  std::string EdgeHostname;
  std::string GroupID;
  std::string Hostname;
  // The two networks have separate statuses, as the same version can be in a different state on
  // each.
  std::string ProductionStatus;
  std::string PropertyID;
  std::string PropertyName;
  // Needed beside PropertyID to tell items apart: a property that matches in versions 3 and 4
  // gives two items.
  int64_t PropertyVersion = 0;
  std::string StagingStatus;
  std::string UpdatedByUser;
  std::string UpdatedDate;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(AssetID, "assetId"), FIELD(ContractID, "contractId"),
         FIELD(EdgeHostname, "edgeHostname"), FIELD(GroupID, "groupId"), FIELD(Hostname, "hostname"),
         FIELD(ProductionStatus, "productionStatus"), FIELD(PropertyID, "propertyId"),
         FIELD(PropertyName, "propertyName"), FIELD(PropertyVersion, "propertyVersion"),
         FIELD(StagingStatus, "stagingStatus"), FIELD(UpdatedByUser, "updatedByUser"),
         FIELD(UpdatedDate, "updatedDate"));
};

// Holds versions, not properties, so a caller that wants each property once must drop repeated
// PropertyIDs.
struct SearchResponse {
  ItemList<SearchItem> Versions;

  FIELDS(FIELD(Versions, "versions"));
};

}  // namespace orbisk::propctl
