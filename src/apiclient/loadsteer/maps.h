// AS, CIDR and geographic maps: one family that sends each client to a datacenter by where its request comes from.
// The kinds differ only in the member that lists an assignment's keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/loadsteer/datacenter.h"

namespace orbisk::loadsteer {

struct AsAssignment {
  DatacenterBase Datacenter;
  std::optional<std::vector<int64_t>> AsNumbers;

  FIELDS(EMBED(Datacenter), FIELD(AsNumbers, "asNumbers"));
};

struct CidrAssignment {
  DatacenterBase Datacenter;
  std::optional<std::vector<std::string>> Blocks;

  FIELDS(EMBED(Datacenter), FIELD(Blocks, "blocks"));
};

struct GeoAssignment {
  DatacenterBase Datacenter;
  std::optional<std::vector<std::string>> Countries;

  FIELDS(EMBED(Datacenter), FIELD(Countries, "countries"));
};

template <class Assignment>
struct MapOf {
  std::optional<DatacenterBase> DefaultDatacenter;
  std::vector<Assignment> Assignments;
  std::string Name;
  std::vector<Link> Links;
  // Entries written as null after those listed, as a new map holds them before anything is put in its place. They
  // never come back from the platform.
  int NullAssignments = 0;
  int NullLinks = 0;

  FIELDS(FIELD(DefaultDatacenter, "defaultDatacenter"), FIELD(Assignments, "assignments").OmitEmpty(),
         FIELD(Name, "name"), FIELD(Links, "links").OmitEmpty());
  Result<Json> EncodeJson() const;
};

using AsMap = MapOf<AsAssignment>;
using CidrMap = MapOf<CidrAssignment>;
using GeoMap = MapOf<GeoAssignment>;

template <class Map>
using MapResponse = Written<Map>;

// Whether the record can be written.
Status Validate(const AsMap& map);
Status Validate(const CidrMap& map);
Status Validate(const GeoMap& map);
using AsMapResponse = MapResponse<AsMap>;
using CidrMapResponse = MapResponse<CidrMap>;
using GeoMapResponse = MapResponse<GeoMap>;

}  // namespace orbisk::loadsteer
