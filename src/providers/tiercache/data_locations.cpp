// orbisk_tiercache_location, which finds one location and traffic type, and orbisk_tiercache_locations.
#include "apiclient/tiercache/location.h"
#include "apiclient/tiercache/multi_cdn.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {
namespace {

constexpr char kLocation[] = "orbisk_tiercache_location";
constexpr char kLocations[] = "orbisk_tiercache_locations";

struct LocationDataSourceModel {
  Attr<std::string> ID;
  Attr<std::string> LocationName;
  Attr<std::string> TrafficType;
  Attr<int64_t> TrafficTypeID;
  Attr<std::string> LocationID;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kLocation)).Description(about::kDataSourceID),
             ATTRIBUTE(LocationName, "location_name").Required().Description(about::kLocationName),
             ATTRIBUTE(TrafficType, "traffic_type")
                 .Required()
                 .Validate(tf::StringInSlice({"LIVE", "LIVE_VOD", "WEB_STANDARD_TLS", "WEB_ENHANCED_TLS"}))
                 .Description(about::kTrafficType),
             ATTRIBUTE(TrafficTypeID, "traffic_type_id").Computed().Description(about::kTrafficTypeID),
             ATTRIBUTE(LocationID, "location_id", MapName).Computed().Description(about::kLocationID));
};

class LocationDataSource final : public framework::DataSource<LocationDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "TierCache location";

  Status Read(const Context& ctx, LocationDataSourceModel& data) override {
    ctx.Log().Debug("TierCache Location DataSource Read");
    const auto found = TRY(Client(meta()).ListLocations(ctx).Titled("reading tiercache location"));
    for (const tiercache::Location& location : found.Locations) {
      for (const tiercache::TrafficTypeItem& traffic : location.TrafficTypes) {
        if (location.LocationName != *data.LocationName || traffic.TrafficType != *data.TrafficType) continue;
        framework::Fill(data, traffic);
        data.ID = kLocation;
        return {};
      }
    }
    return Failure("No matching location", "no location with given location name and traffic type");
  }
};

struct TrafficTypeModel {
  Attr<std::string> TrafficType;
  Attr<int64_t> TrafficTypeID;
  Attr<std::string> LocationID;

  ATTRIBUTES(ATTRIBUTE(TrafficType, "traffic_type").Computed().Description(about::kTrafficType),
             ATTRIBUTE(TrafficTypeID, "traffic_type_id").Computed().Description(about::kTrafficTypeID),
             ATTRIBUTE(LocationID, "location_id", MapName).Computed().Description("Represents the failover map."));
};

struct LocationModel {
  Attr<int64_t> LocationID;
  Attr<std::string> LocationName;
  Attr<std::string> MultiCDNLocationID;
  List<TrafficTypeModel> TrafficTypes;

  ATTRIBUTES(ATTRIBUTE(LocationID, "location_id").Computed().Description(about::kLocationID),
             ATTRIBUTE(LocationName, "location_name").Computed().Description(about::kLocationName),
             ATTRIBUTE(MultiCDNLocationID, "multi_cdn_location_id")
                 .Computed()
                 .Description("Unique identifier of the multi CDN location."),
             BLOCK(TrafficTypes, "traffic_types").Description("List of traffic types for the location."));
};

struct LocationsDataSourceModel {
  Attr<std::string> ID;
  List<LocationModel> Locations;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kLocations)).Description(about::kDataSourceID),
             BLOCK(Locations, "locations").Description("List of the locations."));
};

class LocationsDataSource final : public framework::DataSource<LocationsDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "TierCache locations";

  Status Read(const Context& ctx, LocationsDataSourceModel& data) override {
    ctx.Log().Debug("TierCache Locations DataSource Read");
    const auto found = TRY(Client(meta()).ListLocations(ctx).Titled("reading TierCache Locations"));
    Append(data.Locations, found.Locations);
    data.ID = kLocations;
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewLocationDataSource() { return framework::Build<LocationDataSource>(); }

std::unique_ptr<const tf::DataSourceType> NewLocationsDataSource() { return framework::Build<LocationsDataSource>(); }

}  // namespace orbisk::tiercache_provider
