// orbisk_flexrules_jovarin (data source): one version of a load-balancer configuration, the highest unless one is
// given, with the values that the platform sets. The ID is "<origin>:<version>".
#include <algorithm>

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/origins.h"
#include "core/getters.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/common/product.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using flexrules::DataCenter;
using flexrules::LivenessSettings;
using flexrules::LoadBalancerVersion;

constexpr Sentinel ErrNoLoadBalancerVersion{"no load balancer version found for origin"};
// The indent is part of the `warnings` string in state, so another style would show up as a
// changed value.
constexpr JsonStyle kOneBlank{.indent = " "};

// Takes the highest number and does not rely on the order of the list: versions 2, 5 and 3 give 5.
Result<int64_t> getLatestVersionOfJovarin(const Context& ctx, const std::string& origin_id,
                                          const flexrules::Client& client) {
  const auto versions = TRY(client.ListLoadBalancerVersions(ctx, {origin_id}));
  // Without this test an origin with no versions would yield 0, and the read would go on to ask
  // for a version 0.
  if (versions.empty()) return Errorf("{}: {}", ErrNoLoadBalancerVersion, origin_id);
  int64_t latest = 0;
  for (const LoadBalancerVersion& version : versions) latest = std::max(latest, version.Version);
  return latest;
}

// Gives the number to read: the configured one as it stands, or the highest when none is
// configured.
Result<int64_t> ChosenVersion(const Context& ctx, const ResourceData& d, const flexrules::Client& client,
                              const std::string& origin_id) {
  const Result<int64_t> given = GetIntValue("version", d);
  // Only an absent attribute leads to the look-up. Another error of the getter is returned, so
  // that a bad value is not silently replaced by the latest version.
  if (given.Is(ErrAttributeAbsent)) return getLatestVersionOfJovarin(ctx, origin_id, client);
  return given;
}

// Without a list, "null"; an empty one is "[]".
Result<std::string> WarningsText(const std::optional<std::vector<flexrules::Warning>>& warnings) {
  Result<std::string> text = Encode(warnings, kOneBlank);
  if (!text.ok()) return Errorf("cannot marshal json {}", text.error());
  return text;
}

// INTENDED: only the read's own lines carry its name; its requests go out with the context as it came.
Status dataJovarinRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const flexrules::Client client = Client(meta);
  ctx.Log().With(kLogTag, "dataJovarinRead").Debug("Reading Load Balancer");
  // Filled from `origin_id` alone, the one row that is bound to this request.
  const flexrules::GetOriginRequest place = TRY(GetRecord<flexrules::GetOriginRequest>(d));
  const std::string& origin_id = place.OriginID;
  // Read before the versions, so a wrong origin ID is reported as such and not as an origin
  // without versions.
  const flexrules::Origin origin = TRY(client.GetOrigin(ctx, place));
  const int64_t number = TRY(ChosenVersion(ctx, d, client, origin_id));
  const auto version =
      TRY(client.GetLoadBalancerVersion(ctx, {.OriginID = origin_id, .Version = number, .ShouldValidate = true}));
  // Applies to a configured number and to a looked-up one alike. A read that succeeds therefore
  // shows `deleted` as false.
  if (version.Deleted) return Errorf("specified load balancer version is deleted: {}", number);
  // Encoded before the first write to the state, so a failure here leaves the state untouched.
  const std::string warnings = TRY(WarningsText(version.Warnings));
  // Fills the rows bound to the version, among them `origin_id`, `version` and the two nested
  // blocks.
  TRY(d.SetRecord(version));
  // Adds `type`, the one row that the origin fills. The `description` row is bound to the version,
  // so the origin's own description does not reach the state.
  TRY(d.SetRecord(origin));
  // This row has no field binding, because the record holds a list and the state a string, so it
  // is set by hand.
  TRY(d.Set("warnings", warnings));
  // Set last, once the steps that can fail are past. Origin "abc" with version 3 gives "abc:3"; a
  // looked-up number is written into the ID just like a configured one.
  d.SetId(fmt::format("{}:{}", origin_id, number));
  return {};
}

// The field is optional in the record, so a function takes the place of a member pointer and turns
// a missing value into an empty string.
tf::Value StateOrProvince(const DataCenter& center) { return center.StateOrProvince.value_or(""); }

// Rows of one data center, all computed, since they only carry the platform's values into the
// state. The resource has its own block with required rows, defaults and validators. Here
// `liveness_hosts` is a set, there a list, so the order of hosts has no meaning in this one.
Block DataCenterBlock() {
  return {
      {"city", String().Computed().Description(about::kCity).Field(&DataCenter::City)},
      {"cloud_server_host_header_override",
       Bool().Computed().Description(about::kHostHeaderOverride).Field(&DataCenter::CloudServerHostHeaderOverride)},
      {"cloud_service", Bool().Computed().Description(about::kCloudService).Field(&DataCenter::CloudService)},
      {"continent", String().Computed().Description(about::kContinent).Field(&DataCenter::Continent)},
      {"country", String().Computed().Description(about::kCountry).Field(&DataCenter::Country)},
      {"hostname", String().Computed().Description(about::kHostname).Field(&DataCenter::Hostname)},
      {"latitude", Float().Computed().Description(about::kLatitude).Field(&DataCenter::Latitude)},
      {"liveness_hosts", SetOf(String())
                             .Computed()
                             .Description("The origin servers used to poll the data center")
                             .Field(&DataCenter::LivenessHosts)},
      {"longitude", Float().Computed().Description(about::kLongitude).Field(&DataCenter::Longitude)},
      {"origin_id", String()
                        .Computed()
                        .Description("The id of an origin that represents the data center. The conditional origin, "
                                     "which is defined in the Property Console API, must have an originType of either "
                                     "CUSTOMER or STOW_RIN")
                        .Field(&DataCenter::OriginID)},
      {"percent", Float().Computed().Description(about::kPercent).Field(&DataCenter::Percent)},
      {"state_or_province", String().Computed().Description(about::kState).Field(StateOrProvince)},
  };
}

// The resource's texts say what a switch does when set; these say what it tells.
std::string FailsOn(std::string_view statuses) {
  // FailsOn("3xx (redirection)") yields "Whether the liveness test fails when the request returns
  // a 3xx (redirection) status code". The argument goes in right after the article "a", so it has
  // to read well there.
  return fmt::format("Whether the liveness test fails when the request returns a {} status code", statuses);
}

// Rows of the liveness settings, again computed only. Most texts are shared with the resource, so
// a new field needs a row in both blocks to be visible in both. Note the types: `interval` is a
// whole number and `timeout` a float.
Block LivenessBlock() {
  return {
      {"host_header", String().Computed().Description(about::kHostHeader).Field(&LivenessSettings::HostHeader)},
      {"additional_headers",
       MapOf(String()).Computed().Description(about::kAdditionalHeaders).Field(&LivenessSettings::AdditionalHeaders)},
      {"interval", Int().Computed().Description(about::kInterval).Field(&LivenessSettings::Interval)},
      {"path", String().Computed().Description(about::kPath).Field(&LivenessSettings::Path)},
      {"peer_certificate_verification",
       Bool().Computed().Description(about::kPeerVerification).Field(&LivenessSettings::PeerCertificateVerification)},
      {"port", Int().Computed().Description(about::kPort).Field(&LivenessSettings::Port)},
      {"protocol", String().Computed().Description(about::kProtocol).Field(&LivenessSettings::Protocol)},
      {"request_string",
       String().Computed().Description(about::kRequestString).Field(&LivenessSettings::RequestString)},
      {"response_string",
       String().Computed().Description(about::kResponseString).Field(&LivenessSettings::ResponseString)},
      {"status_3xx_failure",
       Bool().Computed().Description(FailsOn("3xx (redirection)")).Field(&LivenessSettings::Status3xxFailure)},
      {"status_4xx_failure",
       Bool().Computed().Description(FailsOn("4xx (client error)")).Field(&LivenessSettings::Status4xxFailure)},
      {"status_5xx_failure",
       Bool().Computed().Description(FailsOn("5xx (server error)")).Field(&LivenessSettings::Status5xxFailure)},
      {"timeout", Float().Computed().Description(about::kTimeout).Field(&LivenessSettings::Timeout)},
  };
}

// Ties each row to the record that fills it. `origin_id` has two bindings: it goes out through
// GetOriginRequest and comes back from the version. `version` is bound towards the state only,
// because ChosenVersion reads the input itself. With no version configured and 5 as the highest,
// the state shows 5. A row without a binding, such as `warnings`, stays empty unless the read sets
// it.
Block JovarinDataSchema() {
  return {
      {"origin_id", String()
                        .Required()
                        .Description(about::kOriginID)
                        .Field(&flexrules::GetOriginRequest::OriginID, {.way = Only::kToRecord, .present = true})
                        .Field(&LoadBalancerVersion::OriginID, Only::kToState)},
      {"version",
       Int().Optional().Description(about::kConfigurationVersion).Field(&LoadBalancerVersion::Version, Only::kToState)},
      {"description",
       String().Computed().Description(about::kConfigurationDescription).Field(&LoadBalancerVersion::Description)},
      {"type", String().Computed().Description("The type of conditional origin").Field(&flexrules::Origin::Type)},
      {"balancing_type",
       String().Computed().Description(about::kBalancingType).Field(&LoadBalancerVersion::BalancingType)},
      {"created_by", String()
                         .Computed()
                         .Description("The value which is set by the server at the time of creation and never "
                                      "subsequently changes")
                         .Field(&LoadBalancerVersion::CreatedBy)},
      {"created_date",
       String()
           .Computed()
           .Description("The created date which is only set by the server the first time the load balancer version "
                        "is created. All subsequent responses will contain the same value.")
           .Field(&LoadBalancerVersion::CreatedDate)},
      {"deleted", Bool()
                      .Computed()
                      .Description("Describes if load balancer version has been deleted")
                      .Field(&LoadBalancerVersion::Deleted)},
      {"immutable",
       Bool()
           .Computed()
           .Description("Denotes whether you can edit the load balancing version. The default setting for this member "
                        "is false. It automatically becomes true when the load balancing version is activated for the "
                        "first time.")
           .Field(&LoadBalancerVersion::Immutable)},
      {"last_modified_by", String()
                               .Computed()
                               .Description("The last modification of load balancer configuration which is set by "
                                            "the server")
                               .Field(&LoadBalancerVersion::LastModifiedBy)},
      {"last_modified_date", String()
                                 .Computed()
                                 .Description("Describes when load balancer configuration has been modified for the "
                                              "last time")
                                 .Field(&LoadBalancerVersion::LastModifiedDate)},
      {"warnings", String().Computed().Description(about::kActivationWarnings)},
      {"data_centers",
       SetOf(DataCenterBlock()).Computed().Description(about::kDataCenters).Field(&LoadBalancerVersion::DataCenters)},
      {"liveness_settings", SetOf(LivenessBlock())
                                .Computed()
                                .Description(about::kLivenessSettings)
                                .Field(&LoadBalancerVersion::LivenessSettings)},
  };
}

// A data source has a read and nothing else, so nothing here changes the platform.
DataSource dataSourceFlexrulesJovarin() {
  return {.schema = JovarinDataSchema(),
          .read = dataJovarinRead,
          .description = "Reads one version of a load-balancer configuration, by default its latest."};
}

}  // namespace

// Passes the function itself, not its result, which leaves the call that makes the schema to
// Build.
std::unique_ptr<const tf::DataSourceType> NewJovarinDataSource() { return plugin::Build(dataSourceFlexrulesJovarin); }

}  // namespace orbisk::flexrules_provider
