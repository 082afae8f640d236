// Configurations: named sets of locations with capacities, and the properties that feed them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/tiercache/location.h"
#include "apiclient/tiercache/multi_cdn.h"

namespace orbisk::tiercache {

// Values for Configuration::Status, which is a plain string and so can also hold a status that has
// no constant here.
inline constexpr std::string_view kStatusActive = "ACTIVE";
inline constexpr std::string_view kStatusDeleteInProgress = "DELETE_IN_PROGRESS";
inline constexpr std::string_view kStatusInProgress = "IN_PROGRESS";  // An activation under way.

// A location as the API returns it. It has the MapName that ConfigLocationReq lacks, and puts no
// rules on its fields.
struct ConfigLocationResp {
  std::string Comments;
  int64_t TrafficTypeID = 0;
  // The namespace is spelled out because the member has the same name as its type; an unqualified
  // Capacity would change its meaning within the struct, which C++ does not allow.
  tiercache::Capacity Capacity;
  std::string MapName;

  FIELDS(FIELD(Comments, "comments"), FIELD(TrafficTypeID, "trafficTypeId"), FIELD(Capacity, "capacity"),
         FIELD(MapName, "mapName"));
};

// A configuration as the API returns it, from a listing as well as from get, create and update.
// The optional fields keep an absent value apart from an empty one, such as no threshold from a
// threshold of 0.
struct Configuration {
  std::optional<int64_t> CapacityAlertsThreshold;
  std::string Comments;
  std::string ContractID;
  int64_t ConfigID = 0;
  std::vector<ConfigLocationResp> Locations;
  std::optional<tiercache::MultiCDNSettings> MultiCDNSettings;
  std::string Status;
  std::string ConfigName;
  std::string LastUpdatedBy;
  std::string LastUpdatedDate;
  std::optional<std::string> LastActivatedBy;
  std::optional<std::string> LastActivatedDate;
  std::optional<std::vector<std::string>> NotificationEmails;
  // Property identifiers are texts here but numbers in Origin::PropertyID, so comparing the two
  // takes a conversion.
  std::optional<std::vector<std::string>> PropertyIDs;
  bool RetainIdleObjects = false;

  FIELDS(FIELD(CapacityAlertsThreshold, "capacityAlertsThreshold"), FIELD(Comments, "comments"),
         FIELD(ContractID, "contractId"), FIELD(ConfigID, "configId"), FIELD(Locations, "locations"),
         FIELD(MultiCDNSettings, "multiCdnSettings"), FIELD(Status, "status"), FIELD(ConfigName, "configName"),
         FIELD(LastUpdatedBy, "lastUpdatedBy"), FIELD(LastUpdatedDate, "lastUpdatedDate"),
         FIELD(LastActivatedBy, "lastActivatedBy"), FIELD(LastActivatedDate, "lastActivatedDate"),
         FIELD(NotificationEmails, "notificationEmails"), FIELD(PropertyIDs, "propertyIds"),
         FIELD(RetainIdleObjects, "retainIdleObjects"));
};

struct ListConfigurationsResponse {
  std::vector<Configuration> Configurations;

  FIELDS(FIELD(Configurations, "configurations"));
};

// A location as a caller gives it. Nested applies the rules of Capacity itself, so a unit other
// than GB or TB is refused.
struct ConfigLocationReq {
  std::string Comments;
  int64_t TrafficTypeID = 0;
  tiercache::Capacity Capacity;

  FIELDS(FIELD(Comments, "comments").Required(), FIELD(TrafficTypeID, "trafficTypeId").Required(),
         FIELD(Capacity, "capacity").Nested());
};

// Gives create and update the same range, so that a change here reaches both. It takes a field and
// returns it with the rules added, which lets it wrap a FIELD inside the FIELDS list. An unset
// threshold is left out; 49 is refused with "value '49' is invalid. Must be between 50 and 100".
inline record::Field AlertsThreshold(record::Field field) {
  return field.OmitEmpty().Min(50).Max(100).Message("value '{}' is invalid. Must be between 50 and 100");
}

struct CreateConfigurationBody {
  std::optional<int64_t> CapacityAlertsThreshold;
  std::string Comments;
  std::string ContractID;
  std::vector<ConfigLocationReq> Locations;
  // May be left unset, but once given it must meet the rules of MultiCDNSettings, which demand
  // several parts of their own.
  std::optional<tiercache::MultiCDNSettings> MultiCDNSettings;
  std::string ConfigName;
  std::vector<std::string> NotificationEmails;
  std::vector<std::string> PropertyIDs;
  bool RetainIdleObjects = false;

  FIELDS(AlertsThreshold(FIELD(CapacityAlertsThreshold, "capacityAlertsThreshold")),
         FIELD(Comments, "comments").Required(), FIELD(ContractID, "contractId").Required(),
         FIELD(Locations, "locations").Required(), FIELD(MultiCDNSettings, "multiCdnSettings").OmitEmpty().Nested(),
         FIELD(ConfigName, "configName").Required(), FIELD(NotificationEmails, "notificationEmails").OmitEmpty(),
         FIELD(PropertyIDs, "propertyIds").Required(), FIELD(RetainIdleObjects, "retainIdleObjects").OmitEmpty());
};

// Has neither ContractID nor ConfigName, which only creation takes, so an update cannot change
// them. The other fields and their rules match CreateConfigurationBody and should be kept in step
// with it.
struct UpdateConfigurationBody {
  std::optional<int64_t> CapacityAlertsThreshold;
  std::string Comments;
  std::vector<ConfigLocationReq> Locations;
  std::optional<tiercache::MultiCDNSettings> MultiCDNSettings;
  std::vector<std::string> NotificationEmails;
  std::vector<std::string> PropertyIDs;
  bool RetainIdleObjects = false;

  FIELDS(AlertsThreshold(FIELD(CapacityAlertsThreshold, "capacityAlertsThreshold")),
         FIELD(Comments, "comments").Required(), FIELD(Locations, "locations").Required(),
         FIELD(MultiCDNSettings, "multiCdnSettings").OmitEmpty().Nested(),
         FIELD(NotificationEmails, "notificationEmails").OmitEmpty(), FIELD(PropertyIDs, "propertyIds").Required(),
         FIELD(RetainIdleObjects, "retainIdleObjects").OmitEmpty());
};

// Body has no JSON name, since this struct is never sent itself: its FIELDS serve only to carry
// the check into Body. Activate is not listed, as both of its values are valid.
struct CreateConfigurationRequest {
  bool Activate = false;
  CreateConfigurationBody Body;

  FIELDS(FIELD(Body).Nested());
};

struct UpdateConfigurationRequest {
  int64_t ConfigID = 0;
  bool Activate = false;
  UpdateConfigurationBody Body;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Body).Nested());
};

// Also serves as DeleteConfigurationRequest, so a field or rule added here changes deletion too.
struct GetConfigurationRequest {
  int64_t ConfigID = 0;

  FIELDS(FIELD(ConfigID).Required());
};

// The one request that is sent whole as the body, and so the one here whose own field has a JSON
// name.
struct ActivateConfigurationRequest {
  std::vector<int64_t> ConfigurationIDs;

  FIELDS(FIELD(ConfigurationIDs, "configurationIds").Required());
};

}  // namespace orbisk::tiercache
