// Requests that create or delete many zones. The platform works on them in the background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/dns/zone.h"
#include "base/record.h"

namespace orbisk::dns {

struct BulkZonesCreate {
  std::vector<ZoneCreate> Zones;

  FIELDS(FIELD(Zones, "zones"));
};

struct BulkZonesResponse {
  std::string RequestId;
  std::string ExpirationDate;

  FIELDS(FIELD(RequestId, "requestId"), FIELD(ExpirationDate, "expirationDate"));
};

struct BulkStatusResponse {
  std::string RequestId;
  int64_t ZonesSubmitted = 0;
  int64_t SuccessCount = 0;
  int64_t FailureCount = 0;
  bool IsComplete = false;
  std::string ExpirationDate;

  FIELDS(FIELD(RequestId, "requestId"), FIELD(ZonesSubmitted, "zonesSubmitted"), FIELD(SuccessCount, "successCount"),
         FIELD(FailureCount, "failureCount"), FIELD(IsComplete, "isComplete"), FIELD(ExpirationDate, "expirationDate"));
};

struct BulkFailedZone {
  std::string Zone;
  std::string FailureReason;

  FIELDS(FIELD(Zone, "zone"), FIELD(FailureReason, "failureReason"));
};

struct BulkCreateResultResponse {
  std::string RequestId;
  std::vector<std::string> SuccessfullyCreatedZones;
  std::vector<BulkFailedZone> FailedZones;

  FIELDS(FIELD(RequestId, "requestId"), FIELD(SuccessfullyCreatedZones, "successfullyCreatedZones"),
         FIELD(FailedZones, "failedZones"));
};

struct BulkDeleteResultResponse {
  std::string RequestId;
  std::vector<std::string> SuccessfullyDeletedZones;
  std::vector<BulkFailedZone> FailedZones;

  FIELDS(FIELD(RequestId, "requestId"), FIELD(SuccessfullyDeletedZones, "successfullyDeletedZones"),
         FIELD(FailedZones, "failedZones"));
};

}  // namespace orbisk::dns
