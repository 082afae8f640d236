// The delivery properties that may feed a configuration, and their origins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::tiercache {

// Plain data for two lookups in sequence: the properties, then the origins of one of them. A
// listed Property carries the PropertyID, ContractID and GroupID that ListOriginsRequest marks as
// required, so one result of the first lookup is enough to fill in the second.
struct ListPropertiesRequest {
  bool Unused = false;
  std::vector<std::string> ContractIDs;
};

struct Property {
  int64_t GroupID = 0;
  std::string ContractID;
  int64_t PropertyID = 0;
  std::string PropertyName;
  std::string Type;  // "MEDIA" or "WEB".

  FIELDS(FIELD(GroupID, "groupId"), FIELD(ContractID, "contractId"), FIELD(PropertyID, "propertyId"),
         FIELD(PropertyName, "propertyName"), FIELD(Type, "type"));
};

struct ListPropertiesResponse {
  std::vector<Property> Properties;

  FIELDS(FIELD(Properties, "properties"));
};

struct ListOriginsRequest {
  int64_t PropertyID = 0;
  std::string ContractID;
  int64_t GroupID = 0;

  FIELDS(FIELD(PropertyID).Required(), FIELD(ContractID).Required(), FIELD(GroupID).Required());
};

struct Behavior {
  std::string Hostname;
  std::string OriginType;

  FIELDS(FIELD(Hostname, "hostname"), FIELD(OriginType, "originType"));
};

struct Child {
  std::string Name;
  std::vector<Behavior> Behaviors;

  FIELDS(FIELD(Name, "name"), FIELD(Behaviors, "behaviors"));
};

// Origins come in two places: inside the Behaviors of the named children, and directly in Default.
// Code that needs them all has to walk both lists.
struct ListOriginsResponse {
  std::vector<Child> Children;
  std::vector<Behavior> Default;

  FIELDS(FIELD(Children, "children"), FIELD(Default, "default"));
};

}  // namespace orbisk::tiercache
