// Which members the platform sends as null, for a domain and each object in its lists, under the names of the
// client's record members.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/json.h"

namespace orbisk::loadsteer {

struct NullPerObjectAttributeStruct {
  std::map<std::string, std::string> CoreObjectFields;  // The null members; every value is empty.
  std::map<std::string, std::map<std::string, NullPerObjectAttributeStruct>> ChildObjectFields;
};

using NullFieldsByObject = std::map<std::string, NullPerObjectAttributeStruct>;

struct NullFieldMapStruct {
  NullPerObjectAttributeStruct Domain;
  NullFieldsByObject Properties;
  NullFieldsByObject Datacenters;
  NullFieldsByObject Resources;
  NullFieldsByObject CidrMaps;
  NullFieldsByObject GeoMaps;
  NullFieldsByObject AsMaps;
};

// "asMaps" gives "AsMaps", and "cname" "CName".
std::string MakeFirstCharUpperCase(std::string_view name);

// Each object filed under its datacenter id, else its name, else "unknown".
NullFieldsByObject ProcessObjectList(const Json::Array& objects);

// A domain as the platform sent it, member by member; an answer that is not an object cannot be read as one.
using ObjectMap = std::map<std::string, Json>;

// The analysis of a whole domain.
NullFieldMapStruct NullFieldsOf(const ObjectMap& domain);

}  // namespace orbisk::loadsteer
