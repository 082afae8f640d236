// The plan and state of orbisk_tiercache_configuration.
#pragma once

#include <string>
#include <vector>

#include "apiclient/tiercache/configuration.h"
#include "apiclient/tiercache/location.h"
#include "core/modifiers.h"
#include "core/refused_values.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {

struct LocationCapacity {
  Attr<int64_t> Value;
  Attr<std::string> Unit;

  ATTRIBUTES(ATTRIBUTE(Value, "value")
                 .Required()
                 .PageNote(TakenBy(&tiercache::Capacity::Value))
                 .Description("Value of capacity."),
             ATTRIBUTE(Unit, "unit")
                 .Required()
                 .Validate(tf::StringInSlice({"GB", "TB"}))
                 .Description("Unit of capacity. Can be either 'GB' or 'TB'."));
};

struct ConfigLocation {
  Attr<std::string> Comments;
  Attr<int64_t> TrafficTypeID;
  Attr<LocationCapacity> Capacity;

  ATTRIBUTES(
      ATTRIBUTE(Comments, "comments")
          .Required()
          .Validate(tf::StringLenAtLeast(1))
          .Description("Additional comments provided by the user."),
      ATTRIBUTE(TrafficTypeID, "traffic_type_id")
          .Required()
          .PageNote(TakenBy(&tiercache::ConfigLocationReq::TrafficTypeID))
          .Description("Unique identifier for the location and traffic type combination"),
      BLOCK(Capacity, "capacity").Required().Description("The capacity assigned to this configuration's location"));
};

struct ConfigurationResourceModel {
  Attr<int64_t> ID;
  Attr<std::string> ConfigName;
  Attr<std::string> ContractID;
  Set<std::string> PropertyIDs;
  Attr<std::string> Revision;
  Attr<std::string> Comments;
  Attr<bool> RetainIdleObjects;
  Set<std::string> NotificationEmails;
  Attr<int64_t> CapacityAlertsThreshold;
  Set<ConfigLocation> Locations;
  framework::Timeouts Timeouts;

  ATTRIBUTES(
      ATTRIBUTE(ID, "id", ConfigID).Computed().UseStateForUnknown().Description("Resource's unique identifier."),
      ATTRIBUTE(ConfigName, "config_name")
          .Required()
          .Validate(tf::StringLenAtLeast(1))
          .RequiresReplace()
          .Description(about::kConfigName),
      ATTRIBUTE(ContractID, "contract_id")
          .Required()
          .Validate(tf::StringLenAtLeast(1))
          .Modify(StringUseStateIf(EqualUpToPrefixFunc("ctr_")))
          .RequiresReplace()
          .Description(about::kContractID),
      ATTRIBUTE(PropertyIDs, "property_ids")
          .Required()
          .Validate(framework::NoNullElements)
          .Modify(SetUseStateIf(EqualUpToPrefixFunc("prp_")))
          .PageNote(TakenBy(&tiercache::CreateConfigurationBody::PropertyIDs))
          .Description("List of properties belonging to eligible products."),
      ATTRIBUTE(Revision, "revision").Computed().Description(about::kRevision),
      ATTRIBUTE(Comments, "comments")
          .Required()
          .Validate(tf::StringLenAtLeast(1))
          .Description("Additional information you provide to differentiate or track changes of the configuration."),
      ATTRIBUTE(RetainIdleObjects, "retain_idle_objects").Default(false).Description(about::kRetainIdleObjects),
      ATTRIBUTE(NotificationEmails, "notification_emails")
          .Optional()
          .Computed()
          .Validate(framework::NoNullElements)
          .UseStateForUnknown()
          .Description("Email addresses to use for notifications."),
      ATTRIBUTE(CapacityAlertsThreshold, "capacity_alerts_threshold")
          .Optional()
          .Validate(tf::IntBetween(50, 100))
          .Description("Capacity Alerts enablement information for the configuration. The Alert Threshold should be "
                       "between 50 and 100."),
      BLOCK(Locations, "location").Required().Description("List of locations to use with the configuration."),
      TIMEOUTS(Timeouts, {"delete"}));

  // Whether anything that enters a request is unknown, at any depth.
  bool hasUnknown() const;

  // Whether all that enters a request is equal. The revisions cannot tell: they leave out the traffic type IDs, and
  // take in the order in which the platform happens to hold the e-mail addresses.
  bool sendsSameAs(const ConfigurationResourceModel& other) const;

  // What the platform's record will hash to once it holds these values.
  std::string revision() const;

  tiercache::CreateConfigurationRequest buildCreateRequest() const;
  tiercache::UpdateConfigurationRequest buildUpdateRequest() const;

  // Takes the platform's values. Where the model only spells one differently, its spelling stays.
  void populateFrom(const tiercache::Configuration& configuration);
};

}  // namespace orbisk::tiercache_provider
