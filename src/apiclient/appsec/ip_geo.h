// The IP/geo firewall of a policy: network lists of areas, addresses and autonomous systems to block or let through.
// The export reuses the controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

struct IPGeoNetworkLists {
  std::vector<std::string> NetworkList;  // Network list IDs.

  FIELDS(FIELD(NetworkList, "networkList").OmitEmpty());
};

struct IPGeoGeoControls {
  std::optional<IPGeoNetworkLists> BlockedIPNetworkLists;

  FIELDS(FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists").OmitEmpty());
};

struct IPGeoIPControls {
  std::optional<IPGeoNetworkLists> AllowedIPNetworkLists;
  std::optional<IPGeoNetworkLists> BlockedIPNetworkLists;

  FIELDS(FIELD(AllowedIPNetworkLists, "allowedIPNetworkLists").OmitEmpty(),
         FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists").OmitEmpty());
};

using IPGeoASNControls = IPGeoGeoControls;

struct UkraineGeoControl {
  std::string Action;

  FIELDS(FIELD(Action, "action"));
};

struct GetIPGeoRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required());
};

// Block is "blockSpecificIPGeo" or "blockAllTrafficExceptAllowedIPs".
struct GetIPGeoResponse {
  std::string Block;
  std::optional<IPGeoGeoControls> GeoControls;
  std::optional<IPGeoIPControls> IPControls;
  std::optional<IPGeoASNControls> ASNControls;
  std::optional<UkraineGeoControl> UkraineGeoControls;

  FIELDS(FIELD(Block, "block"), FIELD(GeoControls, "geoControls").OmitEmpty(),
         FIELD(IPControls, "ipControls").OmitEmpty(), FIELD(ASNControls, "asnControls").OmitEmpty(),
         FIELD(UkraineGeoControls, "ukraineGeoControl").OmitEmpty());
};

struct UpdateIPGeoResponse : GetIPGeoResponse {};

struct UpdateIPGeoRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Block;
  std::optional<IPGeoGeoControls> GeoControls;
  std::optional<IPGeoIPControls> IPControls;
  std::optional<IPGeoASNControls> ASNControls;
  std::optional<UkraineGeoControl> UkraineGeoControls;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Block, "block"),
         FIELD(GeoControls, "geoControls").OmitEmpty(), FIELD(IPControls, "ipControls").OmitEmpty(),
         FIELD(ASNControls, "asnControls").OmitEmpty(), FIELD(UkraineGeoControls, "ukraineGeoControl").OmitEmpty());
};

}  // namespace orbisk::appsec
