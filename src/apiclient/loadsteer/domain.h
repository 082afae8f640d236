// Domains: the top object of traffic steering, holding every datacenter, property, resource and map.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/loadsteer/datacenter.h"
#include "apiclient/loadsteer/maps.h"
#include "apiclient/loadsteer/property.h"
#include "apiclient/loadsteer/resource.h"

namespace orbisk::loadsteer {

// The default client key is a secret.
struct Domain {
  std::string Name;
  std::string Type;
  std::vector<AsMap> AsMaps;
  std::vector<loadsteer::Resource> Resources;
  float DefaultUnreachableThreshold = 0;
  std::optional<std::vector<std::string>> EmailNotificationList;
  float MinPingableRegionFraction = 0;
  int DefaultTimeoutPenalty = 0;
  std::vector<Datacenter> Datacenters;
  int ServermonitorLivenessCount = 0;
  std::string RoundRobinPrefix;
  int ServermonitorLoadCount = 0;
  int PingInterval = 0;
  int64_t MaxTTL = 0;
  double LoadImbalancePercentage = 0;
  double DefaultHealthMax = 0;
  std::string LastModified;
  std::optional<ResponseStatus> Status;
  int MapUpdateInterval = 0;
  int MaxProperties = 0;
  int MaxResources = 0;
  std::string DefaultSslClientPrivateKey;
  int DefaultErrorPenalty = 0;
  std::vector<Link> Links;
  std::vector<Property> Properties;
  double MaxTestTimeout = 0;
  bool CnameCoalescingEnabled = false;
  double DefaultHealthMultiplier = 0;
  std::string ServermonitorPool;
  bool LoadFeedback = false;
  int64_t MinTTL = 0;
  std::vector<GeoMap> GeographicMaps;
  std::vector<CidrMap> CidrMaps;
  int DefaultMaxUnreachablePenalty = 0;
  double DefaultHealthThreshold = 0;
  std::string LastModifiedBy;
  std::string ModificationComments;
  int MinTestInterval = 0;
  int PingPacketSize = 0;
  std::string DefaultSslClientCertificate;
  bool EndUserMappingEnabled = false;

  FIELDS(FIELD(Name, "name"), FIELD(Type, "type"), FIELD(AsMaps, "asMaps").OmitEmpty(),
         FIELD(Resources, "resources").OmitEmpty(),
         FIELD(DefaultUnreachableThreshold, "defaultUnreachableThreshold").OmitEmpty(),
         FIELD(EmailNotificationList, "emailNotificationList").OmitBlank(),
         FIELD(MinPingableRegionFraction, "minPingableRegionFraction").OmitEmpty(),
         FIELD(DefaultTimeoutPenalty, "defaultTimeoutPenalty").OmitEmpty(),
         FIELD(Datacenters, "datacenters").OmitEmpty(),
         FIELD(ServermonitorLivenessCount, "servermonitorLivenessCount").OmitEmpty(),
         FIELD(RoundRobinPrefix, "roundRobinPrefix").OmitEmpty(),
         FIELD(ServermonitorLoadCount, "servermonitorLoadCount").OmitEmpty(),
         FIELD(PingInterval, "pingInterval").OmitEmpty(), FIELD(MaxTTL, "maxTTL").OmitEmpty(),
         FIELD(LoadImbalancePercentage, "loadImbalancePercentage").OmitEmpty(),
         FIELD(DefaultHealthMax, "defaultHealthMax").OmitEmpty(), FIELD(LastModified, "lastModified").OmitEmpty(),
         FIELD(Status, "status").OmitEmpty(), FIELD(MapUpdateInterval, "mapUpdateInterval").OmitEmpty(),
         FIELD(MaxProperties, "maxProperties").OmitEmpty(), FIELD(MaxResources, "maxResources").OmitEmpty(),
         FIELD(DefaultSslClientPrivateKey, "defaultSslClientPrivateKey").OmitEmpty().Secret(),
         FIELD(DefaultErrorPenalty, "defaultErrorPenalty").OmitEmpty(), FIELD(Links, "links").OmitEmpty(),
         FIELD(Properties, "properties").OmitEmpty(), FIELD(MaxTestTimeout, "maxTestTimeout").OmitEmpty(),
         FIELD(CnameCoalescingEnabled, "cnameCoalescingEnabled"),
         FIELD(DefaultHealthMultiplier, "defaultHealthMultiplier").OmitEmpty(),
         FIELD(ServermonitorPool, "servermonitorPool").OmitEmpty(), FIELD(LoadFeedback, "loadFeedback"),
         FIELD(MinTTL, "minTTL").OmitEmpty(), FIELD(GeographicMaps, "geographicMaps").OmitEmpty(),
         FIELD(CidrMaps, "cidrMaps").OmitEmpty(), FIELD(DefaultMaxUnreachablePenalty, "defaultMaxUnreachablePenalty"),
         FIELD(DefaultHealthThreshold, "defaultHealthThreshold").OmitEmpty(),
         FIELD(LastModifiedBy, "lastModifiedBy").OmitEmpty(),
         FIELD(ModificationComments, "modificationComments").OmitEmpty(),
         FIELD(MinTestInterval, "minTestInterval").OmitEmpty(), FIELD(PingPacketSize, "pingPacketSize").OmitEmpty(),
         FIELD(DefaultSslClientCertificate, "defaultSslClientCertificate").OmitEmpty(),
         FIELD(EndUserMappingEnabled, "endUserMappingEnabled"));
};

struct DomainItem {
  std::string AcgId;
  std::string LastModified;
  std::vector<Link> Links;
  std::string Name;
  std::string Status;
  std::string LastModifiedBy;
  std::string ChangeID;
  std::string ActivationState;
  std::string ModificationComments;
  bool SignAndServe = false;
  std::string SignAndServeAlgorithm;
  std::string DeleteRequestID;

  FIELDS(FIELD(AcgId, "acgId"), FIELD(LastModified, "lastModified"), FIELD(Links, "links"), FIELD(Name, "name"),
         FIELD(Status, "status"), FIELD(LastModifiedBy, "lastModifiedBy"), FIELD(ChangeID, "changeId"),
         FIELD(ActivationState, "activationState"), FIELD(ModificationComments, "modificationComments"),
         FIELD(SignAndServe, "signAndServe"), FIELD(SignAndServeAlgorithm, "signAndServeAlgorithm"),
         FIELD(DeleteRequestID, "deleteRequestId"));
};

using DomainResponse = Written<Domain>;

// Where a new or changed domain belongs: only "contractId" and "gid" are sent, each less its "ctr_" or "grp_".
using QueryArgs = std::map<std::string, std::string>;

// Whether the record can be written.
Status Validate(const Domain& domain);

}  // namespace orbisk::loadsteer
