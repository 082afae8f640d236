// The multi-CDN settings of a configuration, as the data sources show them.
#pragma once

#include <string>

#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {

// Each attribute here is Computed and neither Optional nor Required, so its value comes from the
// platform's answer and a user cannot set it. The texts on the right are the names that users'
// configurations refer to: renaming one breaks those references, while a C++ field can be renamed
// freely.
struct SWDKModel {
  // Shares its description with SamplingFrequency, so an edit of about::kSamplingFrequency changes
  // the text of both. Both frequencies are kept as text, not as numbers.
  Attr<std::string> ConditionalSamplingFrequency;
  Attr<bool> Enabled;
  Attr<std::string> ForwardType;
  Attr<std::string> RequestType;
  Attr<std::string> SamplingFrequency;

  ATTRIBUTES(
      ATTRIBUTE(ConditionalSamplingFrequency, "conditional_sampling_frequency")
          .Computed()
          .Description(about::kSamplingFrequency),
      ATTRIBUTE(Enabled, "enabled")
          .Computed()
          .Description("Enable diagnostic data beacons for consumption by the Stream Watch Desk."),
      ATTRIBUTE(ForwardType, "forward_type")
          .Computed()
          .Description("Select whether to beacon diagnostics data for internal ORIGIN_ONLY, MIDGRESS_ONLY, or both "
                       "ORIGIN_AND_MIDGRESS forwards."),
      ATTRIBUTE(RequestType, "request_type")
          .Computed()
          .Description("Select whether to beacon diagnostics data for EDGE_ONLY or EDGE_AND_MIDGRESS requests."),
      ATTRIBUTE(SamplingFrequency, "sampling_frequency").Computed().Description(about::kSamplingFrequency));
};

// One element of a CDN's `cdn_auth_keys`. All its members, the secret among them, make up the
// element's value, so a key whose secret changes shows as one element removed and another added.
struct CDNAuthKeyModel {
  Attr<std::string> AuthKeyName;
  Attr<std::string> ExpiryDate;
  Attr<std::string> HeaderName;
  // Sensitive makes Terraform mask the value in its plan and apply output; the state holds it all
  // the same.
  Attr<std::string> Secret;

  ATTRIBUTES(ATTRIBUTE(AuthKeyName, "auth_key_name").Computed().Description("The name of the auth key."),
             ATTRIBUTE(ExpiryDate, "expiry_date").Computed().Description("The expirty date of an auth key."),
             ATTRIBUTE(HeaderName, "header_name").Computed().Description("The header name of an auth key."),
             ATTRIBUTE(Secret, "secret").Computed().Sensitive().Description("The secret of an auth key."));
};

// One element of `cdns`, with its own set of auth keys inside it. As a set element it has no
// index: a user picks a CDN out by its `cdn_code`, and the order in which the platform lists them
// does not show as a change.
struct CDNModel {
  Set<CDNAuthKeyModel> CDNAuthKeys;
  Attr<std::string> CDNCode;
  Attr<bool> Enabled;
  Attr<bool> HTTPSOnly;
  // Compared as text: two spellings of one address range are two elements.
  Set<std::string> IPACLCIDRs;

  ATTRIBUTES(
      BLOCK(CDNAuthKeys, "cdn_auth_keys").Description("List of auth keys configured for the CDN."),
      ATTRIBUTE(CDNCode, "cdn_code").Computed().Description("Unique identifier for the CDN."),
      ATTRIBUTE(Enabled, "enabled").Computed().Description("Enable CDN."),
      ATTRIBUTE(HTTPSOnly, "https_only").Computed().Description("Specify whether CDN communication is HTTPS only."),
      ATTRIBUTE(IPACLCIDRs, "ip_acl_cidrs")
          .Computed()
          .Description("Configure an access control list using IP addresses in CIDR notation."));
};

// A single block in the settings, where CDNs and origins are sets; the pipes themselves appear
// only as a set of numbers.
struct LogPipesModel {
  Set<int64_t> LogPipeIDs;
  Attr<bool> Enabled;
  // Whole percentages only, as the type is an integer.
  Attr<int64_t> SamplingRate;

  ATTRIBUTES(ATTRIBUTE(LogPipeIDs, "log_pipe_ids").Computed().Description("Unique identifiers of the Log Pipes."),
             ATTRIBUTE(Enabled, "enabled").Computed().Description("Enables LogPipe reporting."),
             ATTRIBUTE(SamplingRate, "sampling_rate")
                 .Computed()
                 .Description("Specifies the percentage of log data you want to collect for this configuration."));
};

// One element of `origins`. PropertyID is a number here, whereas the PropertyIDs of a
// tiercache::Configuration are strings, so matching the two takes a conversion.
struct OriginModel {
  Attr<std::string> Hostname;
  Attr<std::string> OriginID;
  Attr<int64_t> PropertyID;

  ATTRIBUTES(ATTRIBUTE(Hostname, "hostname")
                 .Computed()
                 .Description("Origins hostname corresponding to the Orbisk Delivery Property."),
             ATTRIBUTE(OriginID, "origin_id")
                 .Computed()
                 .Description("Origin identifier and will be used to generated Multi CDN host names."),
             ATTRIBUTE(PropertyID, "property_id")
                 .Computed()
                 .Description("Property ID of the property that origin belongs to."));
};

// The root of the models above. ConfigurationResource fails both the read and the import of a
// configuration that has such settings, so they never reach that resource's state.
// calculateRevision leaves them out too: a change to these settings alone gives the same revision
// and calls for no new activation.
struct MultiCDNSettingsModel {
  Attr<bool> EnableSoftAlerts;
  // An Attr of a model holds at most one object, as here and in LogPipes; a Set holds any number
  // of them, in no order.
  Attr<SWDKModel> SWDK;
  Set<CDNModel> CDNs;
  Attr<LogPipesModel> LogPipes;
  Set<OriginModel> Origins;

  ATTRIBUTES(ATTRIBUTE(EnableSoftAlerts, "enable_soft_alerts")
                 .Computed()
                 .Description("Option to opt out of alerts based on soft limits of bandwidth usage."),
             BLOCK(SWDK, "swdk").Description("Specify diagnostic data beacons details."),
             BLOCK(CDNs, "cdns").Description("List of CDN added for the configuration."),
             BLOCK(LogPipes, "log_pipes").Description("Specifies log pipes details."),
             BLOCK(Origins, "origins")
                 .Description("List of origins corresponding to the properties selected in the configuration."));
};

}  // namespace orbisk::tiercache_provider
