// The vantel bypass network lists of a policy: the network lists, by ID, whose clients bypass it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

struct NetworkList {
  std::string Name;
  std::string ID;

  FIELDS(FIELD(Name, "name"), FIELD(ID, "id"));
};

struct GetVantelBypassNetworkListsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID, "policyId").Required());
};

struct GetVantelBypassNetworkListsResponse {
  std::optional<std::vector<appsec::NetworkList>> NetworkLists;

  FIELDS(FIELD(NetworkLists, "networkLists"));
};

// The policy's whole bypass list. Removing sends the list as given: callers clear it by giving an empty one.
struct VantelBypassNetworkLists {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::optional<std::vector<std::string>> NetworkLists;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID, "policyId").Required(),
         FIELD(NetworkLists, "networkLists"));
};

struct UpdateVantelBypassNetworkListsRequest : VantelBypassNetworkLists {};
struct RemoveVantelBypassNetworkListsRequest : VantelBypassNetworkLists {};

struct IPNetworkListsList {
  std::optional<std::vector<std::string>> NetworkList;

  FIELDS(FIELD(NetworkList, "networkList"));
};

struct GeoControlsList {
  IPNetworkListsList BlockedIPNetworkLists;

  FIELDS(FIELD(BlockedIPNetworkLists, "networkList"));
};

struct IPControlsLists {
  IPNetworkListsList AllowedIPNetworkLists;
  IPNetworkListsList BlockedIPNetworkLists;

  FIELDS(FIELD(AllowedIPNetworkLists, "allowedIPNetworkLists"), FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists"));
};

struct UpdateVantelBypassNetworkListsResponse {
  std::string Block;
  GeoControlsList GeoControls;
  IPControlsLists IPControls;

  FIELDS(FIELD(Block, "block"), FIELD(GeoControls, "geoControls"), FIELD(IPControls, "ipControls"));
};

struct RemoveVantelBypassNetworkListsResponse {
  std::optional<std::vector<std::string>> NetworkLists;

  FIELDS(FIELD(NetworkLists, "networkLists"));
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in bypass_network_list.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetVantelBypassNetworkListsResponse>();

}  // namespace orbisk::record
