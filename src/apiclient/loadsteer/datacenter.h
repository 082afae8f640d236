// Datacenters: the places in a domain to which traffic is steered, and the platform's well-known defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/loadsteer/status.h"

namespace orbisk::loadsteer {

inline constexpr int kMapsDefaultDatacenterID = 5400;
inline constexpr int kIPv4DefaultDatacenterID = 5401;
inline constexpr int kIPv6DefaultDatacenterID = 5402;

// Where load figures are read.
struct LoadObject {
  std::string LoadObject;
  int LoadObjectPort = 0;
  std::optional<std::vector<std::string>> LoadServers;

  FIELDS(FIELD(LoadObject, "loadObject").OmitEmpty(), FIELD(LoadObjectPort, "loadObjectPort").OmitEmpty(),
         FIELD(LoadServers, "loadServers").OmitBlank());
};

struct Datacenter {
  std::string City;
  int CloneOf = 0;
  bool CloudServerHostHeaderOverride = false;
  bool CloudServerTargeting = false;
  std::string Continent;
  std::string Country;
  std::optional<LoadObject> DefaultLoadObject;
  double Latitude = 0;
  std::vector<Link> Links;
  double Longitude = 0;
  std::string Nickname;
  int PingInterval = 0;
  int PingPacketSize = 0;
  int DatacenterId = 0;
  int ScorePenalty = 0;
  int ServermonitorLivenessCount = 0;
  int ServermonitorLoadCount = 0;
  std::string ServermonitorPool;
  std::string StateOrProvince;
  bool Virtual = false;

  FIELDS(FIELD(City, "city").OmitEmpty(), FIELD(CloneOf, "cloneOf").OmitEmpty(),
         FIELD(CloudServerHostHeaderOverride, "cloudServerHostHeaderOverride"),
         FIELD(CloudServerTargeting, "cloudServerTargeting"), FIELD(Continent, "continent").OmitEmpty(),
         FIELD(Country, "country").OmitEmpty(), FIELD(DefaultLoadObject, "defaultLoadObject").OmitEmpty(),
         FIELD(Latitude, "latitude").OmitEmpty(), FIELD(Links, "links").OmitEmpty(),
         FIELD(Longitude, "longitude").OmitEmpty(), FIELD(Nickname, "nickname").OmitEmpty(),
         FIELD(PingInterval, "pingInterval").OmitEmpty(), FIELD(PingPacketSize, "pingPacketSize").OmitEmpty(),
         FIELD(DatacenterId, "datacenterId").OmitEmpty(), FIELD(ScorePenalty, "scorePenalty").OmitEmpty(),
         FIELD(ServermonitorLivenessCount, "servermonitorLivenessCount").OmitEmpty(),
         FIELD(ServermonitorLoadCount, "servermonitorLoadCount").OmitEmpty(),
         FIELD(ServermonitorPool, "servermonitorPool").OmitEmpty(),
         FIELD(StateOrProvince, "stateOrProvince").OmitEmpty(), FIELD(Virtual, "virtual"));
};

// How maps and their assignments name a datacenter.
struct DatacenterBase {
  std::string Nickname;
  int DatacenterId = 0;

  FIELDS(FIELD(Nickname, "nickname").OmitEmpty(), FIELD(DatacenterId, "datacenterId"));
};

using DatacenterResponse = Written<Datacenter>;

LoadObject NewLoadObject();

}  // namespace orbisk::loadsteer
