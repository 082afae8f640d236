// orbisk_tiercache_configuration, which reads one configuration, and orbisk_tiercache_configurations.
#include "apiclient/tiercache/configuration.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/multi_cdn_model.h"

namespace orbisk::tiercache_provider {
namespace {

constexpr char kConfigurations[] = "orbisk_tiercache_configurations";

struct ConfigurationLocationModel {
  Attr<CapacityModel> Capacity;
  Attr<std::string> Comments;
  Attr<int64_t> TrafficTypeID;
  Attr<std::string> MapName;

  ATTRIBUTES(
      ATTRIBUTE(Capacity, "capacity").Computed().Description("The capacity assigned to this configuration's location."),
      ATTRIBUTE(Comments, "comments").Computed().Description("Additional comments provided by user."),
      ATTRIBUTE(TrafficTypeID, "traffic_type_id").Computed().Description(about::kTrafficTypeID),
      ATTRIBUTE(MapName, "map_name").Computed().Description("The name of the map."));
};

struct ConfigurationModel {
  Attr<int64_t> ID;
  Attr<int64_t> CapacityAlertsThreshold;
  Attr<std::string> Comments;
  Attr<std::string> ConfigName;
  Attr<std::string> ContractID;
  Attr<std::string> LastActivatedBy;
  Attr<std::string> LastActivatedDate;
  Attr<std::string> LastUpdatedBy;
  Attr<std::string> LastUpdatedDate;
  Set<ConfigurationLocationModel> Locations;
  Attr<MultiCDNSettingsModel> MultiCDNSettings;
  Set<std::string> NotificationEmails;
  Set<std::string> PropertyIDs;
  Attr<bool> RetainIdleObjects;
  Attr<std::string> Status;

  ATTRIBUTES(
      ATTRIBUTE(ID, "id", ConfigID).Computed().Description("Unique identifier of a Tier Cache configuration."),
      ATTRIBUTE(CapacityAlertsThreshold, "capacity_alerts_threshold")
          .Computed()
          .Description("Represents the threshold for sending alerts."),
      ATTRIBUTE(Comments, "comments")
          .Computed()
          .Description("Additional information provided by user which can help to differentiate or track changes of "
                       "the configuration."),
      ATTRIBUTE(ConfigName, "config_name").Computed().Description(about::kConfigName),
      ATTRIBUTE(ContractID, "contract_id").Computed().Description("Contract ID with Tier Cache entitlement."),
      ATTRIBUTE(LastActivatedBy, "last_activated_by")
          .Computed()
          .Description("User to last activate the configuration."),
      ATTRIBUTE(LastActivatedDate, "last_activated_date")
          .Computed()
          .Description("ISO format date that represents when the configuration was last activated successfully."),
      ATTRIBUTE(LastUpdatedBy, "last_updated_by").Computed().Description("User to last modify the configuration."),
      ATTRIBUTE(LastUpdatedDate, "last_updated_date")
          .Computed()
          .Description("ISO format date that represents when the configuration was last edited."),
      BLOCK(Locations, "locations").Description("List of locations to use with the configuration."),
      BLOCK(MultiCDNSettings, "multi_cdn_settings").Description("Specify details about the Multi CDN settings."),
      ATTRIBUTE(NotificationEmails, "notification_emails")
          .Computed()
          .Description("Email addresses to receive notifications."),
      ATTRIBUTE(PropertyIDs, "property_ids")
          .Computed()
          .Description("List of properties belonging to media delivery products. Properties need to be unique across "
                       "configurations."),
      ATTRIBUTE(RetainIdleObjects, "retain_idle_objects").Computed().Description(about::kRetainIdleObjects),
      ATTRIBUTE(Status, "status")
          .Computed()
          .Description("Current state of the provisioning of the configuration, either SAVED, IN_PROGRESS, ACTIVE, "
                       "DELETE_IN_PROGRESS, or FAILED."));
};

class ConfigurationDataSource final : public framework::DataSource<ConfigurationModel> {
 public:
  static constexpr std::string_view kDescription = "TierCache configuration";

  static framework::Block Schema() {
    framework::Block schema = DataSource::Schema();
    schema["id"].Required();
    return schema;
  }

  Status Read(const Context& ctx, ConfigurationModel& data) override {
    ctx.Log().Debug("TierCache Configuration DataSource Read");
    const int64_t id = *data.ID;
    framework::Fill(data, TRY(Client(meta()).GetConfiguration(ctx, {id}).Titled("Reading TierCache Configuration")));
    data.ID = id;
    return {};
  }
};

struct ConfigurationsModel {
  Attr<std::string> ID;
  List<ConfigurationModel> Configurations;

  ATTRIBUTES(
      ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kConfigurations) + ".").Description(about::kDataSourceID),
      BLOCK(Configurations, "configurations").Description("List of the configurations on the contract."));
};

class ConfigurationsDataSource final : public framework::DataSource<ConfigurationsModel> {
 public:
  static constexpr std::string_view kDescription = "TierCache configurations";

  Status Read(const Context& ctx, ConfigurationsModel& data) override {
    ctx.Log().Debug("TierCache Configurations DataSource Read");
    const auto found = TRY(Client(meta()).ListConfigurations(ctx).Titled("Reading TierCache Configurations"));
    Append(data.Configurations, found.Configurations);
    data.ID = kConfigurations;
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewConfigurationDataSource() {
  return framework::Build<ConfigurationDataSource>();
}

std::unique_ptr<const tf::DataSourceType> NewConfigurationsDataSource() {
  return framework::Build<ConfigurationsDataSource>();
}

}  // namespace orbisk::tiercache_provider
