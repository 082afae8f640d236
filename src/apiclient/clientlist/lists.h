// Client lists: IP addresses, locations, autonomous-system numbers, TLS fingerprints or file hashes, with items that
// carry descriptions, tags and expiration dates. Every member travels, empty or not; a list never filled is null.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"

namespace orbisk::clientlist {

using Strings = std::optional<std::vector<std::string>>;

// Declares the records that client-list requests and answers are made of, each pairing its members
// with their JSON keys through FIELDS. ListContent holds what answers say of a list and is
// embedded in them beside the contract, the group and the items. An item has two forms:
// ListItemContent as it is answered and ListItemPayload as it is sent. Two update requests embed a
// body record and keep the ListID that it applies to outside that body. The marks Required, Each
// and OneOf put a request's rules next to the member that they bind.
inline constexpr std::array<std::string_view, 5> kClientListTypes = {"IP", "GEO", "ASN", "TLS_FINGERPRINT",
                                                                     "FILE_HASH"};

// "[IP GEO ASN TLS_FINGERPRINT FILE_HASH]".
std::string ListedTypes();

// Type and ListType are separate members under separate keys, "type" and "listType", so neither
// stands in for the other. Version, ProductionActiveVersion and StagingActiveVersion are likewise
// three numbers that may differ from each other.
struct ListContent {
  std::string Name;
  std::string Type;
  std::string Notes;
  Strings Tags;
  std::string ListID;
  int64_t Version = 0;
  int64_t ItemsCount = 0;
  std::string CreateDate;
  std::string CreatedBy;
  std::string UpdateDate;
  std::string UpdatedBy;
  std::string ProductionActivationStatus;
  std::string StagingActivationStatus;
  int64_t ProductionActiveVersion = 0;
  int64_t StagingActiveVersion = 0;
  std::string ListType;
  bool Shared = false;
  bool ReadOnly = false;
  bool Deprecated = false;

  FIELDS(FIELD(Name, "name"), FIELD(Type, "type"), FIELD(Notes, "notes"), FIELD(Tags, "tags"), FIELD(ListID, "listId"),
         FIELD(Version, "version"), FIELD(ItemsCount, "itemsCount"), FIELD(CreateDate, "createDate"),
         FIELD(CreatedBy, "createdBy"), FIELD(UpdateDate, "updateDate"), FIELD(UpdatedBy, "updatedBy"),
         FIELD(ProductionActivationStatus, "productionActivationStatus"),
         FIELD(StagingActivationStatus, "stagingActivationStatus"),
         FIELD(ProductionActiveVersion, "productionActiveVersion"), FIELD(StagingActiveVersion, "stagingActiveVersion"),
         FIELD(ListType, "listType"), FIELD(Shared, "shared"), FIELD(ReadOnly, "readOnly"),
         FIELD(Deprecated, "deprecated"));
};

// Value, Tags, Description and ExpirationDate share their keys with ListItemPayload. The other
// members have no counterpart there, so a caller cannot send them back with an item.
struct ListItemContent {
  std::string Value;
  Strings Tags;
  std::string Description;
  std::string ExpirationDate;
  std::string CreateDate;
  std::string CreatedBy;
  int64_t CreatedVersion = 0;
  std::string ProductionStatus;
  std::string StagingStatus;
  std::string Type;
  std::string UpdateDate;
  std::string UpdatedBy;

  FIELDS(FIELD(Value, "value"), FIELD(Tags, "tags"), FIELD(Description, "description"),
         FIELD(ExpirationDate, "expirationDate"), FIELD(CreateDate, "createDate"), FIELD(CreatedBy, "createdBy"),
         FIELD(CreatedVersion, "createdVersion"), FIELD(ProductionStatus, "productionStatus"),
         FIELD(StagingStatus, "stagingStatus"), FIELD(Type, "type"), FIELD(UpdateDate, "updateDate"),
         FIELD(UpdatedBy, "updatedBy"));
};
using ItemList = std::optional<std::vector<ListItemContent>>;

// The four members of an item that a caller may set. The expiration date is plain text with no
// rule on its form, and one left empty travels as an empty string instead of being dropped.
struct ListItemPayload {
  std::string Value;
  Strings Tags;
  std::string Description;
  std::string ExpirationDate;

  FIELDS(FIELD(Value, "value"), FIELD(Tags, "tags"), FIELD(Description, "description"),
         FIELD(ExpirationDate, "expirationDate"));
};
using Payloads = std::optional<std::vector<ListItemPayload>>;

// The members without a key of their own travel under their names.
struct ClientList {
  ListContent Content;
  ItemList Items;

  // The key is "Items" here but "items" in GetClientListResponse; the spellings must stay apart,
  // since JSON keys are case-sensitive.
  FIELDS(EMBED(Content), FIELD(Items, "Items"));
};

// Content is a list of ClientList records here, whereas in the other records a member of this name
// is a single ListContent.
struct GetClientListsResponse {
  std::optional<std::vector<ClientList>> Content;

  FIELDS(FIELD(Content, "Content"));
};

// Adds the contract and the group, which the ClientList elements of the list answer do not carry.
struct GetClientListResponse {
  ListContent Content;
  std::string ContractID;
  int64_t GroupID = 0;
  std::string GroupName;
  ItemList Items;

  FIELDS(EMBED(Content), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(GroupName, "groupName"),
         FIELD(Items, "items"));
};

// Has the contract and group of GetClientListResponse but no items, so a caller who needs them
// after an update has to ask for them separately.
struct UpdateClientListResponse {
  ListContent Content;
  std::string ContractID;
  std::string GroupName;
  int64_t GroupID = 0;

  FIELDS(EMBED(Content), FIELD(ContractID, "contractId"), FIELD(GroupName, "groupName"), FIELD(GroupID, "groupId"));
};

// Name must be filled even when only the notes or tags change. Because empty members travel too, a
// caller who sets Name alone still sends notes as "" and tags as null.
struct UpdateClientList {
  std::string Name;
  std::string Notes;
  Strings Tags;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Notes, "notes"), FIELD(Tags, "tags"));
};

// Three independent changes in one body. With one payload in Append and the others untouched,
// "update" and "delete" travel as null; a list that is filled with nothing travels as an empty one
// instead.
struct UpdateClientListItems {
  Payloads Append;
  Payloads Update;
  Payloads Delete;

  FIELDS(FIELD(Append, "append"), FIELD(Update, "update"), FIELD(Delete, "delete"));
};

// Mirrors the three lists of UpdateClientListItems, but with full ListItemContent elements, so
// versions and statuses can be read from it.
struct UpdateClientListItemsResponse {
  ItemList Appended;
  ItemList Updated;
  ItemList Deleted;

  FIELDS(FIELD(Appended, "appended"), FIELD(Updated, "updated"), FIELD(Deleted, "deleted"));
};

// Page and PageSize are optional so that a value never set stays distinct from 0.
struct GetClientListsRequest {
  std::vector<std::string> Type;
  std::string Name;
  std::string Search;
  bool IncludeItems = false;
  bool IncludeDeprecated = false;
  bool IncludeNetworkList = false;
  std::optional<int64_t> Page;
  std::optional<int64_t> PageSize;
  std::vector<std::string> Sort;

  // The rule applies to each element, so an empty Type passes and one bad element is enough to
  // fail: {"IP", "CIDR"} is refused with the message that ends in ListedTypes().
  FIELDS(FIELD(Type)
             .Each()
             .OneOf(kClientListTypes)
             .Message("Invalid 'type' value(s) provided. Valid values are: " + ListedTypes()),
         FIELD(Name), FIELD(Search), FIELD(IncludeItems), FIELD(IncludeDeprecated), FIELD(IncludeNetworkList),
         FIELD(Page), FIELD(PageSize), FIELD(Sort));
};

// IncludeItems starts false, so a caller who wants the items has to set it.
struct GetClientListRequest {
  std::string ListID;
  bool IncludeItems = false;

  FIELDS(FIELD(ListID).Required(), FIELD(IncludeItems));
};

// Name and Type must be filled; ContractID and GroupID carry no such mark here. Type is not
// compared with kClientListTypes, which binds only the filter of GetClientListsRequest.
struct CreateClientListRequest {
  std::string ContractID;
  int64_t GroupID = 0;
  std::string Name;
  std::string Type;
  std::string Notes;
  Strings Tags;
  Payloads Items;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"), FIELD(Name, "name").Required(),
         FIELD(Type, "type").Required(), FIELD(Notes, "notes"), FIELD(Tags, "tags"), FIELD(Items, "items"));
};

// ListID says which list to change and is demanded separately from the Name inside Body.
struct UpdateClientListRequest {
  UpdateClientList Body;
  std::string ListID;

  FIELDS(EMBED(Body), FIELD(ListID).Required());
};

// Only ListID is demanded; a Body whose three lists are all null breaks no rule stated here.
struct UpdateClientListItemsRequest {
  UpdateClientListItems Body;
  std::string ListID;

  FIELDS(EMBED(Body), FIELD(ListID).Required());
};

struct DeleteClientListRequest {
  std::string ListID;

  FIELDS(FIELD(ListID).Required());
};

}  // namespace orbisk::clientlist
