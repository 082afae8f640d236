// Load-feedback resources: measured loads that constrain a property, read per datacenter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/loadsteer/datacenter.h"

namespace orbisk::loadsteer {

// A datacenter's load object, except that the servers keep an absent list and an empty one apart, as the data
// sources show them.
struct InstanceLoadObject {
  std::string LoadObject;
  int LoadObjectPort = 0;
  std::optional<std::vector<std::string>> LoadServers;

  FIELDS(FIELD(LoadObject, "loadObject").OmitEmpty(), FIELD(LoadObjectPort, "loadObjectPort").OmitEmpty(),
         FIELD(LoadServers, "loadServers").OmitBlank());
};

struct ResourceInstance {
  int DatacenterId = 0;
  bool UseDefaultLoadObject = false;
  InstanceLoadObject Load;

  FIELDS(FIELD(DatacenterId, "datacenterId"), FIELD(UseDefaultLoadObject, "useDefaultLoadObject"), EMBED(Load));
};

struct Resource {
  std::string Type;
  std::string HostHeader;
  double LeastSquaresDecay = 0;
  std::string Description;
  std::string LeaderString;
  std::string ConstrainedProperty;
  std::vector<ResourceInstance> ResourceInstances;
  std::string AggregationType;
  std::vector<Link> Links;
  double LoadImbalancePercentage = 0;
  int UpperBound = 0;
  std::string Name;
  double MaxUMultiplicativeIncrement = 0;
  double DecayRate = 0;

  FIELDS(FIELD(Type, "type"), FIELD(HostHeader, "hostHeader").OmitEmpty(),
         FIELD(LeastSquaresDecay, "leastSquaresDecay").OmitEmpty(), FIELD(Description, "description").OmitEmpty(),
         FIELD(LeaderString, "leaderString").OmitEmpty(), FIELD(ConstrainedProperty, "constrainedProperty").OmitEmpty(),
         FIELD(ResourceInstances, "resourceInstances").OmitEmpty(),
         FIELD(AggregationType, "aggregationType").OmitEmpty(), FIELD(Links, "links").OmitEmpty(),
         FIELD(LoadImbalancePercentage, "loadImbalancePercentage").OmitEmpty(),
         FIELD(UpperBound, "upperBound").OmitEmpty(), FIELD(Name, "name"),
         FIELD(MaxUMultiplicativeIncrement, "maxUMultiplicativeIncrement").OmitEmpty(),
         FIELD(DecayRate, "decayRate").OmitEmpty());
};

using ResourceResponse = Written<Resource>;

// Whether the record can be written.
Status Validate(const Resource& resource);

}  // namespace orbisk::loadsteer
