// Where the caching tier runs, and how much room a contract has there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::tiercache {

struct TrafficTypeItem {
  // The number by which ConfigLocationReq picks a place; that record has no field for LocationID.
  int64_t TrafficTypeID = 0;
  std::string TrafficType;
  std::string MapName;

  FIELDS(FIELD(TrafficTypeID, "trafficTypeId"), FIELD(TrafficType, "trafficType"), FIELD(MapName, "mapName"));
};

struct Location {
  int64_t LocationID = 0;
  std::string LocationName;
  std::string MultiCDNLocationID;
  std::vector<TrafficTypeItem> TrafficTypes;

  FIELDS(FIELD(LocationID, "locationId"), FIELD(LocationName, "locationName"),
         FIELD(MultiCDNLocationID, "multiCdnLocationId"), FIELD(TrafficTypes, "trafficTypes"));
};

struct ListLocationResponse {
  std::vector<Location> Locations;

  FIELDS(FIELD(Locations, "locations"));
};

// Used in requests and answers alike. The bounds apply to the bare number whatever the unit, so
// 10'000'000'000 is the ceiling for GB and for TB.
struct Capacity {
  int64_t Value = 0;
  std::string Unit;

  FIELDS(FIELD(Value, "value").Required().Min(1).Max(10'000'000'000),
         FIELD(Unit, "unit").Required().OneOf({"GB", "TB"}).ListChoices());
};

// Needs no FIELDS, because its list goes into the query and is neither checked nor sent as JSON.
struct ListCapacitiesRequest {
  std::vector<std::string> ContractIDs;
};

struct LocationCapacity {
  int64_t LocationID = 0;
  std::string LocationName;
  std::string ContractID;
  std::string Type;
  // Each of the three amounts has its own unit. Compare units before doing sums: 2 TB and 500 GB
  // are held as 2 and 500.
  Capacity ApprovedCapacity;
  Capacity AssignedCapacity;
  Capacity UnassignedCapacity;

  FIELDS(FIELD(LocationID, "locationId"), FIELD(LocationName, "locationName"), FIELD(ContractID, "contractId"),
         FIELD(Type, "type"), FIELD(ApprovedCapacity, "approvedCapacity"), FIELD(AssignedCapacity, "assignedCapacity"),
         FIELD(UnassignedCapacity, "unassignedCapacity"));
};

struct ListCapacitiesResponse {
  std::vector<LocationCapacity> Capacities;

  FIELDS(FIELD(Capacities, "capacities"));
};

}  // namespace orbisk::tiercache
