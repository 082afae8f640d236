// orbisk_flexrules_jovarin: a load-balancer configuration, which is an origin and the numbered versions of its setup.
// The ID is the origin's. A change goes into a new version once the current one has been active on a network, and
// into the current one before that. The platform deletes neither origins nor versions, so a destroy only forgets.
#include <algorithm>

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/origins.h"
#include "base/text.h"
#include "base/validation.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/common/product.h"
#include "providers/flexrules/loadbalancers/country_codes.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using flexrules::LoadBalancerVersion;

LoadBalancerVersion getLoadBalancerVersion(const ResourceView& d) {
  LoadBalancerVersion version = d.Record<LoadBalancerVersion>();
  for (flexrules::DataCenter& center : version.DataCenters) {
    if (center.StateOrProvince && center.StateOrProvince->empty()) center.StateOrProvince.reset();
  }
  return version;
}

// The client's own checks of a new version, made before the origin exists, so that a refused version leaves nothing
// behind. They are worded as the client words them.
Status CheckVersion(const std::string& origin_id, const LoadBalancerVersion& version) {
  FieldErrors findings = Validate(flexrules::CreateLoadBalancerVersionRequest{origin_id, version});
  if (findings.empty()) return {};
  const Error refusal = Errorf("{}: {}:\n{}", flexrules::ErrCreateLoadBalancerVersion.Text(), api::ErrStructValidation,
                               ParseValidationErrors(findings).error().Text());
  // The plan tells the version's own findings by the version (WarnOfRefusedVersion), and so does the refusal.
  const FieldErrors& of_version =
      FindingsOf(findings, &flexrules::CreateLoadBalancerVersionRequest::LoadBalancerVersion);
  if (!of_version.empty()) return CarryingFindings(refusal, record::TypeOf<LoadBalancerVersion>(), of_version);
  return CarryingFindings(refusal, record::TypeOf<flexrules::CreateLoadBalancerVersionRequest>(), std::move(findings));
}

// The origin's refusal of its description, at the record that the description's row makes, whose findings the
// request files as its own.
Error DescriptionRefused(const Error& refusal, const flexrules::Description& description) {
  const auto* refused = refusal.As<RefusedFields>();
  if (!refused || (*refused->record != typeid(flexrules::CreateOriginRequest) &&
                   *refused->record != typeid(flexrules::UpdateOriginRequest))) {
    return refusal;
  }
  if (FindingsOf(refused->findings, &flexrules::Description::Description).empty()) return refusal;
  return CarryingFindings(refusal, record::TypeOf<flexrules::Description>(), Validate(description));
}

// The client's checks of the origin, made before the look-up of the origins, so that a refused description costs no
// request.
template <class Request>
Status CheckOrigin(const Status& checked, const Request& request) {
  return checked.ok() ? checked : Status(DescriptionRefused(checked.error(), request.Description));
}

Status validateLivenessHosts(const Context& ctx, const flexrules::Client& client, const ResourceView& d) {
  const std::vector<flexrules::DataCenter> centers = getLoadBalancerVersion(d).DataCenters;
  const auto origins = TRY(client.ListOrigins(ctx, {}));
  for (const flexrules::DataCenter& center : centers) {
    if (center.LivenessHosts.empty()) continue;
    const auto served = std::ranges::find_if(origins, [&](const flexrules::OriginResponse& origin) {
      return origin.Hostname == center.Hostname && origin.Origin.OriginID == center.OriginID;
    });
    if (served != origins.end() && served->Origin.Orbiskized) {
      return Errorf(
          "'liveness_hosts' field should be omitted for LOADSTEER hostname: \"{}\". Liveness tests for this host can "
          "be configured in DNS traffic management",
          center.Hostname);
    }
  }
  return {};
}

Result<std::string> WarningsText(const std::optional<std::vector<flexrules::Warning>>& warnings) {
  if (!warnings || warnings->empty()) return std::string();
  return Encode(*warnings, kTwoBlanks);
}

// The highest version of the origin; nothing when it has none.
Result<std::optional<int64_t>> LatestVersion(const Context& ctx, const flexrules::Client& client,
                                             const std::string& origin_id) {
  const auto versions = TRY(client.ListLoadBalancerVersions(ctx, {origin_id}));
  if (versions.empty()) return std::optional<int64_t>();
  int64_t latest = 0;
  for (const LoadBalancerVersion& version : versions) latest = std::max(latest, version.Version);
  return std::optional<int64_t>(latest);
}

// Without a stored version, as after a version that the platform refused, the highest one is read, or else the origin
// alone.
Result<std::optional<int64_t>> StoredVersion(const Context& ctx, const flexrules::Client& client,
                                             const ResourceData& d) {
  const Result<int64_t> stored = GetIntValue("version", d);
  if (stored.ok()) return std::optional<int64_t>(*stored);
  if (!stored.Is(ErrAttributeAbsent)) return stored.error();
  return LatestVersion(ctx, client, d.Id());
}

Status resourceJVNRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading load balancer configuration");
  const flexrules::Client client = Client(meta);
  const flexrules::GetOriginRequest place{d.Id()};
  const flexrules::Origin origin = TRY(client.GetOrigin(ctx, place));
  TRY(d.SetRecord(place));
  const std::optional<int64_t> number = TRY(StoredVersion(ctx, client, d));
  TRY(d.SetRecord(origin));
  if (!number) return {};
  const auto version =
      TRY(client.GetLoadBalancerVersion(ctx, {.OriginID = d.Id(), .Version = *number, .ShouldValidate = true}));
  TRY(d.SetRecord(version));
  // INTENDED: a version without liveness settings leaves those in state as they were.
  if (version.LivenessSettings) TRY(d.SetRecords("liveness_settings", std::vector{*version.LivenessSettings}));
  return d.Set("warnings", TRY(WarningsText(version.Warnings)));
}

Status SetVersion(ResourceData& d, const LoadBalancerVersion& written) {
  return d.Set("version", written.Version).Wrap("{}", ErrValueSet);
}

Status resourceJVNCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating load balancer configuration");
  flexrules::CreateOriginRequest wanted = TRY(GetRecord<flexrules::CreateOriginRequest>(d));
  wanted.Description = d.Record<flexrules::Description>();
  const LoadBalancerVersion version = getLoadBalancerVersion(d);
  TRY(CheckVersion(wanted.OriginID, version));
  const flexrules::Client client = Client(meta);
  TRY(CheckOrigin(client.CheckCreateOrigin(wanted), wanted));
  TRY(validateLivenessHosts(ctx, client, d));
  const auto made = client.CreateOrigin(ctx, wanted);
  if (!made.ok()) return DescriptionRefused(made.error(), wanted.Description);
  d.SetId(made->OriginID);  // Before anything else can fail: the origin exists now.
  TRY(SetVersion(d, TRY(client.CreateLoadBalancerVersion(ctx, {wanted.OriginID, version}))));
  return resourceJVNRead(ctx, d, meta);
}

// Whether the version has been active on either network, which makes it immutable on the platform.
Result<bool> IsActive(const Context& ctx, const flexrules::Client& client, const std::string& origin_id,
                      int64_t version) {
  const auto activations = TRY(client.ListLoadBalancerActivations(ctx, {.OriginID = origin_id}));
  return std::ranges::any_of(activations, [&](const flexrules::LoadBalancerActivation& activation) {
    return activation.Version == version && activation.Status == "active";
  });
}

// INTENDED: a version once active and no longer so is updated in place.
Result<LoadBalancerVersion> WriteVersion(const Context& ctx, const flexrules::Client& client, const ResourceData& d,
                                         const LoadBalancerVersion& version) {
  const std::optional<int64_t> stored = TRY(StoredVersion(ctx, client, d));
  if (!stored || TRY(IsActive(ctx, client, d.Id(), *stored))) {
    return client.CreateLoadBalancerVersion(ctx, {d.Id(), version});
  }
  return client.UpdateLoadBalancerVersion(
      ctx, {.OriginID = d.Id(), .ShouldValidate = true, .Version = *stored, .LoadBalancerVersion = version});
}

Status resourceJVNUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating load balancer configuration");
  const LoadBalancerVersion version = getLoadBalancerVersion(d);
  const bool version_changed = d.HasChanges({"description", "balancing_type", "data_centers", "liveness_settings"});
  if (version_changed) TRY(CheckVersion(d.Id(), version));
  const flexrules::Client client = Client(meta);
  const flexrules::UpdateOriginRequest origin{d.Id(), d.Record<flexrules::Description>()};
  const bool origin_changed = d.HasChange("origin_description");
  if (origin_changed) TRY(CheckOrigin(client.CheckUpdateOrigin(origin), origin));
  TRY(validateLivenessHosts(ctx, client, d));
  if (origin_changed) TRY(client.UpdateOrigin(ctx, origin));
  if (version_changed) TRY(SetVersion(d, TRY(WriteVersion(ctx, client, d, version))));
  return resourceJVNRead(ctx, d, meta);
}

Status resourceJVNDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting load balancer configuration");
  ctx.Log().Info(
      "Flexrules API does not support load balancer configuration and load balancer configuration version deletion - "
      "resource will only be removed from state");
  d.SetId("");
  return {};
}

// INTENDED: the importer logs under its own name, and its requests carry none of the product's.
Status resourceJVNImport(const Context& call, ResourceData& d, const Meta& meta) {
  const Logger log = meta.Log(kLogTag, "resourceJVNImport");
  const Context ctx = call.WithLog(meta.Log());
  log.Debug("Import JVN");
  log.Debug("Importing load balancer configuration");
  const std::string id = d.Id();
  if (id.empty()) return Errorf("origin id cannot be empty");
  const flexrules::Client client = Client(meta);
  const flexrules::Origin origin = TRY(client.GetOrigin(ctx, {id}));
  const std::optional<int64_t> latest = TRY(LatestVersion(ctx, client, origin.OriginID));
  if (!latest) return Errorf("no load balancer version found for origin_id: {}", id);
  return d.Set("version", *latest);
}

// Any change to what a version holds may make a new one.
Status EnforceVersionChange(const Context&, ResourceDiff& diff, const Meta&) {
  for (const std::string_view key :
       {"origin_id", "description", "balancing_type", "data_centers", "liveness_settings", "version"}) {
    if (diff.HasChange(key)) return diff.SetNewComputed("version");
  }
  return {};
}

// What the client will refuse of the origin and its version, told at plan; the create and the update refuse it. The
// create checks the version's request before the origin's, and both carry `origin_id`, each with its own bound: a value
// is warned of by the version's, which refuses it first, and by the origin's only where that says nothing of it.
Status WarnOfRefusedVersion(const Context&, ResourceDiff& diff, const Meta&) {
  std::vector<std::string> warned;
  if (SendsRecord<flexrules::CreateLoadBalancerVersionRequest>(diff)) {
    const FieldErrors findings = Validate(diff.Record<flexrules::CreateLoadBalancerVersionRequest>());
    for (const Finding& finding : FindingsAt(diff.Declared(), typeid(flexrules::CreateLoadBalancerVersionRequest),
                                             findings, diff.GetRawConfig())) {
      warned.push_back(finding.attribute);
    }
    WarnOfFindings(diff, typeid(flexrules::CreateLoadBalancerVersionRequest), findings);
  }
  if (SendsRecord<flexrules::CreateOriginRequest>(diff)) {
    WarnOfFindings(diff, typeid(flexrules::CreateOriginRequest),
                   Validate(diff.Record<flexrules::CreateOriginRequest>()), warned);
  }
  WarnOfRefusedValues<flexrules::Description>(diff);
  WarnOfRefusedValues(diff, getLoadBalancerVersion(diff));
  return {};
}

// INTENDED: the sum must be exactly 100, added up in the order in which the set gives its elements.
Status ensureTotalPercentageSum(const Context&, ResourceDiff& diff, const Meta&) {
  if (!diff.IsKnown("data_centers")) return {};
  double total = 0;
  for (const tf::Value& center : diff.Get("data_centers").Elements()) total += center["percent"].Float();
  if (diff.Get("data_centers").Size() == 0 || total == 100) return {};
  // A plan that stops here stops every destroy that plans this block too; a new one would be refused alike.
  constexpr std::string_view kFix = "Set the data centers' `percent` so that they add up to 100";
  return Failure(fmt::format("the total data center percentage must be 100%: total={}%", total),
                 diff.Id().empty()
                     ? WayOutOfNewObjectRefusal(kFix)
                     : WayOutOfPlanRefusal(fmt::format("{} to keep this load balancer", kFix), "load balancer",
                                           PastRefusal::kDestroyOnly, Destroy::kForgets));
}

tf::Diagnostics ValidateCountry(const tf::Value& value, const tf::Path&) {
  const std::string code = ToUpper(value.String());
  if (code.empty() || IsCountryCode(code)) return {};
  return Error("must be a valid two-letter country code");
}

Block DataCenterBlock() {
  using flexrules::DataCenter;
  return {
      {"latitude", Float().Required().Description(about::kLatitude).Field(&DataCenter::Latitude)},
      {"longitude", Float().Required().Description(about::kLongitude).Field(&DataCenter::Longitude)},
      {"continent", String()
                        .Required()
                        .Validate(tf::StringInSlice({"AF", "AS", "EU", "NA", "OC", "OT", "SA"}))
                        .Description(about::kContinent)
                        .Field(&DataCenter::Continent)},
      {"country",
       String().Required().Validate(ValidateCountry).Description(about::kCountry).Field(&DataCenter::Country)},
      {"origin_id",
       String()
           .Required()
           .Description(
               "The ID of an origin that represents the data center. The conditional origin, which is defined in "
               "the Property Console API, must have an originType of either CUSTOMER or STOW_RIN")
           .Field(&DataCenter::OriginID)},
      {"percent", Float().Required().Description(about::kPercent).Field(&DataCenter::Percent)},
      {"cloud_service",
       Bool().Optional().Default(false).Description(about::kCloudService).Field(&DataCenter::CloudService)},
      {"cloud_server_host_header_override", Bool()
                                                .Optional()
                                                .Default(false)
                                                .Description(about::kHostHeaderOverride)
                                                .Field(&DataCenter::CloudServerHostHeaderOverride)},
      {"liveness_hosts", ListOf(String())
                             .Optional()
                             .Description("An array of origin servers used to poll the data center")
                             .Field(&DataCenter::LivenessHosts)},
      {"hostname", String().Optional().Description(about::kHostname).Field(&DataCenter::Hostname)},
      {"state_or_province", String().Optional().Description(about::kState).Field(&DataCenter::StateOrProvince)},
      {"city", String().Optional().Description(about::kCity).Field(&DataCenter::City)},
  };
}

Block LivenessBlock() {
  using flexrules::LivenessSettings;
  return {
      {"port", Int().Required().Description(about::kPort).Field(&LivenessSettings::Port)},
      {"protocol", String().Required().Description(about::kProtocol).Field(&LivenessSettings::Protocol)},
      {"path", String().Required().Description(about::kPath).Field(&LivenessSettings::Path)},
      {"host_header", String().Optional().Description(about::kHostHeader).Field(&LivenessSettings::HostHeader)},
      {"additional_headers",
       MapOf(String()).Optional().Description(about::kAdditionalHeaders).Field(&LivenessSettings::AdditionalHeaders)},
      {"interval", Int().Optional().Default(0).Description(about::kInterval).Field(&LivenessSettings::Interval)},
      {"timeout", Float().Optional().Default(0.0).Description(about::kTimeout).Field(&LivenessSettings::Timeout)},
      {"peer_certificate_verification", Bool()
                                            .Optional()
                                            .Default(false)
                                            .Description(about::kPeerVerification)
                                            .Field(&LivenessSettings::PeerCertificateVerification)},
      {"request_string",
       String().Optional().Description(about::kRequestString).Field(&LivenessSettings::RequestString)},
      {"response_string",
       String().Optional().Description(about::kResponseString).Field(&LivenessSettings::ResponseString)},
      {"status_3xx_failure",
       Bool()
           .Optional()
           .Default(false)
           .Description("Fails the liveness test when the request returns a 3xx (redirection) status code")
           .Field(&LivenessSettings::Status3xxFailure)},
      {"status_4xx_failure",
       Bool()
           .Optional()
           .Default(false)
           .Description("Fails the liveness test when the request returns a 4xx (client error) status code")
           .Field(&LivenessSettings::Status4xxFailure)},
      {"status_5xx_failure",
       Bool()
           .Optional()
           .Default(false)
           .Description("Fails the liveness test when the request returns a 5xx (server error) status code")
           .Field(&LivenessSettings::Status5xxFailure)},
  };
}

Block JovarinSchema() {
  return {
      {"origin_id", String()
                        .Required()
                        .ForceNew()
                        .Description("The conditional origin's unique identifier")
                        .Field(&flexrules::CreateOriginRequest::OriginID, {.way = Only::kToRecord, .present = true})
                        // The version's request takes a byte less than the origin's.
                        .Field(&flexrules::CreateLoadBalancerVersionRequest::OriginID, Only::kToRecord)
                        .Field(&flexrules::GetOriginRequest::OriginID, Only::kToState)},
      {"origin_description", String()
                                 .Optional()
                                 .Description(about::kConfigurationDescription)
                                 .Field(&flexrules::Description::Description, Only::kToRecord)
                                 .Field(&flexrules::Origin::Description, Only::kToState)},
      {"description", String()
                          .Optional()
                          .Description("The load balancer configuration version description")
                          .Field(&LoadBalancerVersion::Description)},
      {"balancing_type", String()
                             .Optional()
                             .Validate(tf::StringInSlice({"WEIGHTED", "PERFORMANCE"}))
                             .Description(about::kBalancingType)
                             .Field(&LoadBalancerVersion::BalancingType)},
      {"data_centers",
       SetOf(DataCenterBlock()).Required().Description(about::kDataCenters).Field(&LoadBalancerVersion::DataCenters)},
      {"liveness_settings", ListOf(LivenessBlock())
                                .Optional()
                                .MaxItems(1)
                                .Description(about::kLivenessSettings)
                                .Field(&LoadBalancerVersion::LivenessSettings, Only::kToRecord)},
      {"version",
       Int().Computed().Description(about::kConfigurationVersion).Field(&LoadBalancerVersion::Version, Only::kToState)},
      {"warnings", String().Computed().Description(about::kActivationWarnings)},
  };
}

Resource resourceFlexrulesJovarin() {
  return {
      .schema = JovarinSchema(),
      .create = resourceJVNCreate,
      .read = resourceJVNRead,
      .update = resourceJVNUpdate,
      .remove = resourceJVNDelete,
      .import = resourceJVNImport,
      .customize_diff = All({EnforceVersionChange, ensureTotalPercentageSum, WarnOfRefusedVersion}),
      .description =
          "Manages a load-balancer configuration of the edge-logic policy service: an origin and the "
          "versions of its load-balancing setup.",
      .log = {kLogTag, "resourceLoadBalancerConfiguration"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewJovarinResource() { return plugin::Build(resourceFlexrulesJovarin); }

}  // namespace orbisk::flexrules_provider
