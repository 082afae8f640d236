// Network lists: named lists of IP addresses and CIDR blocks ("IP") or of location codes ("GEO"), with a sync point
// that the platform raises on every change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/networklist/links.h"

namespace orbisk::networklist {

using Strings = std::optional<std::vector<std::string>>;  // Null when never given, [] when given empty.

// Name and Type filter the answer here; the API is not told of them.
struct GetNetworkListsRequest {
  std::string Name;
  std::string Type;

  FIELDS(FIELD(Name, "name"), FIELD(Type, "type"));
};

struct GetNetworkListRequest {
  std::string UniqueID;

  FIELDS(FIELD(UniqueID).Required());
};

struct RemoveNetworkListRequest {
  std::string UniqueID;

  FIELDS(FIELD(UniqueID).Required());
};

struct CreateNetworkListRequest {
  std::string Name;
  std::string Type;
  std::string Description;
  std::string ContractID;
  int64_t GroupID = 0;
  Strings List;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Type, "type"), FIELD(Description, "description"),
         FIELD(ContractID, "contractId").OmitEmpty(), FIELD(GroupID, "groupId").OmitEmpty(), FIELD(List, "list"));
};

struct UpdateNetworkListRequest {
  std::string Name;
  std::string Type;
  std::string Description;
  std::string ContractID;
  int64_t GroupID = 0;
  int64_t SyncPoint = 0;
  Strings List;
  std::string UniqueID;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Type, "type"), FIELD(Description, "description"),
         FIELD(ContractID, "contractId").OmitEmpty(), FIELD(GroupID, "groupId").OmitEmpty(),
         FIELD(SyncPoint, "syncPoint"), FIELD(List, "list"), FIELD(UniqueID, "uniqueId"));
};

struct GetNetworkListDescriptionRequest {
  std::string UniqueID;
  std::string Name;
  std::string Description;

  FIELDS(FIELD(UniqueID, "uniqueId").Required(), FIELD(Name, "name"), FIELD(Description, "description"));
};

struct UpdateNetworkListDescriptionRequest {
  std::string UniqueID;
  std::string Name;
  std::string Description;

  FIELDS(FIELD(UniqueID).Required(), FIELD(Name, "name"), FIELD(Description, "description"));
};

struct GetNetworkListResponse {
  std::string Name;
  std::string UniqueID;
  std::string ContractID;
  int64_t GroupID = 0;
  int64_t SyncPoint = 0;
  std::string Type;
  std::string Description;
  std::string NetworkListType;
  int64_t ElementCount = 0;
  bool ReadOnly = false;
  bool Shared = false;
  Strings List;
  ListLinks Links;

  FIELDS(FIELD(Name, "name"), FIELD(UniqueID, "uniqueId"), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"),
         FIELD(SyncPoint, "syncPoint"), FIELD(Type, "type"), FIELD(Description, "description").OmitEmpty(),
         FIELD(NetworkListType, "networkListType"), FIELD(ElementCount, "elementCount"), FIELD(ReadOnly, "readOnly"),
         FIELD(Shared, "shared"), FIELD(List, "list"), FIELD(Links, "links"));
};

// A list as a listing shows it, with the links of that listing: a read of all lists may give none, an update and a
// read of the subscriptions always give them.
template <class LinksOfList>
struct NetworkListEntry {
  // Absent links are left out; others are always written.
  static constexpr bool kMayBeAbsent = requires(const LinksOfList& links) { links.has_value(); };

  int64_t ElementCount = 0;
  LinksOfList Links;
  std::string Name;
  std::string NetworkListType;
  bool ReadOnly = false;
  bool Shared = false;
  int64_t SyncPoint = 0;
  std::string Type;
  std::string UniqueID;
  std::string AccessControlGroup;
  std::string Description;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    record::Field links = FIELD(Links, "links");
    if (kMayBeAbsent) links.OmitEmpty();
    return {FIELD(ElementCount, "elementCount"),
            links,
            FIELD(Name, "name"),
            FIELD(NetworkListType, "networkListType"),
            FIELD(ReadOnly, "readOnly"),
            FIELD(Shared, "shared"),
            FIELD(SyncPoint, "syncPoint"),
            FIELD(Type, "type"),
            FIELD(UniqueID, "uniqueId"),
            FIELD(AccessControlGroup, "accessControlGroup").OmitEmpty(),
            FIELD(Description, "description").OmitEmpty()};
  }
};

using GetNetworkListsResponseListElement = NetworkListEntry<std::optional<NetworkListsLinks>>;
using ListSummary = NetworkListEntry<ListLinks>;

struct GetNetworkListsResponse {
  std::optional<NetworkListsResponseLinks> Links;
  std::optional<std::vector<GetNetworkListsResponseListElement>> NetworkLists;

  FIELDS(FIELD(Links, "links").OmitEmpty(), FIELD(NetworkLists, "networkLists"));
};

// The answer to an update, and to a read of the subscriptions.
struct ListSummaries {
  CreateLinks Links;
  std::optional<std::vector<ListSummary>> NetworkLists;

  FIELDS(FIELD(Links, "links"), FIELD(NetworkLists, "networkLists"));
};

struct RemoveNetworkListResponse {
  int64_t Status = 0;
  std::string UniqueID;
  int64_t SyncPoint = 0;

  FIELDS(FIELD(Status, "status"), FIELD(UniqueID, "uniqueId"), FIELD(SyncPoint, "syncPoint"));
};

// An answer whose body must be JSON, and of which nothing is kept.
struct EmptyResponse {
  std::string Empty;

  FIELDS(FIELD(Empty));
};

}  // namespace orbisk::networklist
