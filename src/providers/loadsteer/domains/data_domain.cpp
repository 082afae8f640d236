// orbisk_loadsteer_domain, the data source: a whole domain with everything in it, from one request.
#include "apiclient/loadsteer/domain.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/domain_model.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::loadsteer_provider {
namespace {

// Everything but the factory at the end stays in the unnamed namespace, so the file exports
// NewDomainDataSource alone.
constexpr char kDomain[] = "orbisk_loadsteer_domain";

// The one model serves as both input and output: Read takes the name from it, then overwrites the
// whole of it with the platform's answer. A new field needs a member here and a row in ATTRIBUTES,
// or Terraform does not see it.
struct DomainDataSourceModel {
  Attr<std::string> Name;
  // Its row names Name as a third argument, which ties the ID to the domain's name; populateDomain
  // does not set it by hand.
  Attr<std::string> ID;
  Attr<std::string> DefaultSslClientCertificate;
  // Marked sensitive in its row, so Terraform hides the value in its output; the state still holds
  // it as plain text.
  Attr<std::string> DefaultSslClientPrivateKey;
  Attr<std::string> LastModified;
  Attr<std::string> LastModifiedBy;
  Attr<std::string> ModificationComments;
  Attr<std::string> RoundRobinPrefix;
  // Shown as server_monitor_pool here but as servermonitor_pool in the resource of the same name.
  // Configurations refer to either spelling, so changing one of them breaks its users.
  Attr<std::string> ServermonitorPool;
  Attr<std::string> Type;
  Attr<int64_t> DefaultErrorPenalty;
  Attr<int64_t> DefaultMaxUnreachablePenalty;
  Attr<int64_t> DefaultTimeoutPenalty;
  Attr<int64_t> MapUpdateInterval;
  Attr<int64_t> MaxProperties;
  Attr<int64_t> MaxResources;
  Attr<int64_t> MaxTTL;
  Attr<int64_t> MinTestInterval;
  Attr<int64_t> MinTTL;
  Attr<double> DefaultHealthMax;
  Attr<double> DefaultHealthMultiplier;
  Attr<double> DefaultHealthThreshold;
  Attr<double> DefaultUnreachableThreshold;
  Attr<double> MaxTestTimeout;
  Attr<double> MinPingableRegionFraction;
  Attr<double> LoadImbalancePercentage;
  Attr<bool> CnameCoalescingEnabled;
  Attr<bool> EndUserMappingEnabled;
  Attr<bool> LoadFeedback;
  List<std::string> EmailNotificationList;
  Attr<StatusModel> Status;
  // Terraform sets have no order and no index: a configuration picks an object out of these blocks
  // with a for expression or a splat, not with [0].
  Set<ResourceModel> Resources;
  Set<PropertyModel> Properties;
  Set<DatacenterModel> Datacenters;
  Set<GeoMapModel> GeographicMaps;
  Set<CidrMapModel> CidrMaps;
  Set<AsMapModel> AsMaps;
  Set<LinkModel> Links;

  // Only name is required, being the key of the request. The other attributes are computed, so a
  // configuration can read them but not set them.
  ATTRIBUTES(
      ATTRIBUTE(Name, "name").Required().Description(about::domain::kName),
      ATTRIBUTE(ID, "id", Name).Computed().Description("The domain's name, as the platform gives it"),
      ATTRIBUTE(DefaultSslClientCertificate, "default_ssl_client_certificate")
          .Computed()
          .Description(about::domain::kDefaultSslClientCertificate),
      ATTRIBUTE(DefaultSslClientPrivateKey, "default_ssl_client_private_key")
          .Computed()
          .Sensitive()
          .Description(about::domain::kDefaultSslClientPrivateKey),
      ATTRIBUTE(LastModified, "last_modified").Computed().Description(about::data_source::kDomainLastModified),
      ATTRIBUTE(LastModifiedBy, "last_modified_by")
          .Computed()
          .Description("The e-mail address of the administrator who made the last change"),
      ATTRIBUTE(ModificationComments, "modification_comments").Computed().Description(about::domain::kComment),
      ATTRIBUTE(RoundRobinPrefix, "round_robin_prefix").Computed().Description(about::domain::kRoundRobinPrefix),
      ATTRIBUTE(ServermonitorPool, "server_monitor_pool").Computed().Description(about::domain::kServermonitorPool),
      ATTRIBUTE(Type, "type").Computed().Description(about::domain::kType),
      ATTRIBUTE(DefaultErrorPenalty, "default_error_penalty")
          .Computed()
          .Description(about::domain::kDefaultErrorPenalty),
      ATTRIBUTE(DefaultMaxUnreachablePenalty, "default_max_unreachable_penalty")
          .Computed()
          .Description(about::domain::kDefaultMaxUnreachablePenalty),
      ATTRIBUTE(DefaultTimeoutPenalty, "default_timeout_penalty")
          .Computed()
          .Description(about::domain::kDefaultTimeoutPenalty),
      ATTRIBUTE(MapUpdateInterval, "map_update_interval").Computed().Description(about::domain::kMapUpdateInterval),
      ATTRIBUTE(MaxProperties, "max_properties").Computed().Description(about::domain::kMaxProperties),
      ATTRIBUTE(MaxResources, "max_resources").Computed().Description(about::domain::kMaxResources),
      ATTRIBUTE(MaxTTL, "max_ttl").Computed().Description(about::domain::kMaxTTL),
      ATTRIBUTE(MinTestInterval, "min_test_interval").Computed().Description(about::domain::kMinTestInterval),
      ATTRIBUTE(MinTTL, "min_ttl").Computed().Description(about::domain::kMinTTL),
      ATTRIBUTE(DefaultHealthMax, "default_health_max").Computed().Description(about::domain::kDefaultHealthMax),
      ATTRIBUTE(DefaultHealthMultiplier, "default_health_multiplier")
          .Computed()
          .Description(about::domain::kDefaultHealthMultiplier),
      ATTRIBUTE(DefaultHealthThreshold, "default_health_threshold")
          .Computed()
          .Description(about::domain::kDefaultHealthThreshold),
      ATTRIBUTE(DefaultUnreachableThreshold, "default_unreachable_threshold")
          .Computed()
          .Description(about::domain::kDefaultUnreachableThreshold),
      ATTRIBUTE(MaxTestTimeout, "max_test_timeout").Computed().Description(about::domain::kMaxTestTimeout),
      ATTRIBUTE(MinPingableRegionFraction, "min_pingable_region_fraction")
          .Computed()
          .Description(about::domain::kMinPingableRegionFraction),
      ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
          .Computed()
          .Description(about::domain::kLoadImbalancePercentage),
      ATTRIBUTE(CnameCoalescingEnabled, "cname_coalescing_enabled")
          .Computed()
          .Description(about::domain::kCnameCoalescingEnabled),
      ATTRIBUTE(EndUserMappingEnabled, "end_user_mapping_enabled")
          .Computed()
          .Description(about::domain::kEndUserMappingEnabled),
      ATTRIBUTE(LoadFeedback, "load_feedback").Computed().Description(about::domain::kLoadFeedback),
      ATTRIBUTE(EmailNotificationList, "email_notification_list")
          .Computed()
          .Description(about::domain::kEmailNotificationList),
      BLOCK(Status, "status").Description("The status of the domain's last change"),
      BLOCK(Resources, "resources").Description("The domain's load-feedback resources"),
      BLOCK(Properties, "properties").Description("The domain's properties"),
      BLOCK(Datacenters, "datacenters").Description("The domain's datacenters"),
      BLOCK(GeographicMaps, "geographic_maps").Description("The domain's geographic maps"),
      BLOCK(CidrMaps, "cidr_maps").Description("The domain's CIDR maps"),
      BLOCK(AsMaps, "as_maps").Description("The domain's AS maps"),
      BLOCK(Links, "links").Description("Links to the domain's API resources"));
};

// A top-level list of no objects is null.
template <class T, bool kIsSet, class Record>
void NullWhenEmpty(framework::Sequence<T, kIsSet>& list, const std::vector<Record>& records) {
  // The test is on the platform's records, not on the model's list, so it holds whatever Fill made
  // of an empty vector. Lists nested inside the objects do not pass through here.
  if (records.empty()) list = {};
}

// What the pairing leaves: the one load object of a datacenter, and a default datacenter that a map lacks, which
// shows as a block of nulls.
void FillUnpaired(DomainDataSourceModel& model, const loadsteer::Domain& domain) {
  // The list is null here when the domain has no datacenters, as NullWhenEmpty ran first.
  // Otherwise element i of the model belongs to record i, so this step needs the order in which
  // Fill laid the records down.
  if (!model.Datacenters.IsNull()) {
    for (size_t i = 0; i < domain.Datacenters.size(); ++i) {
      const auto& load = domain.Datacenters[i].DefaultLoadObject;
      // The record holds at most one load object while the model has a list, so the object is
      // wrapped in a vector of one. A datacenter without a load object gets nothing appended.
      if (load) framework::Append(model.Datacenters.Mutable()[i].Mutable().LoadObjects, std::vector{*load});
    }
  }
  // Generic because the three kinds of map have their own model and record types; all it needs of
  // them is a DefaultDatacenter on both sides and the same order.
  const auto blank_defaults = [](auto& maps, const auto& records) {
    if (maps.IsNull()) return;
    for (size_t i = 0; i < records.size(); ++i) {
      // A default-constructed model is a block that is present with null attributes, which
      // Terraform shows differently from a missing block. With three maps of which only the second
      // lacks a default datacenter, only element 1 is given the blank block; the others keep what
      // Fill put there.
      if (!records[i].DefaultDatacenter) maps.Mutable()[i].Mutable().DefaultDatacenter = DefaultDatacenterModel{};
    }
  };
  blank_defaults(model.GeographicMaps, domain.GeographicMaps);
  blank_defaults(model.CidrMaps, domain.CidrMaps);
  blank_defaults(model.AsMaps, domain.AsMaps);
}

// Works in three steps whose order matters: Fill copies what pairs up, NullWhenEmpty turns empty
// top-level lists to null, and FillUnpaired then adds to the lists that are left. A domain of two
// properties and no CIDR maps ends with two property blocks and a null cidr_maps.
DomainDataSourceModel populateDomain(const loadsteer::Domain& domain) {
  DomainDataSourceModel model;
  framework::Fill(model, domain);
  // These six lists are the ones that become null when empty. The e-mail list, the status and the
  // links are left as Fill made them.
  NullWhenEmpty(model.Datacenters, domain.Datacenters);
  NullWhenEmpty(model.Properties, domain.Properties);
  NullWhenEmpty(model.Resources, domain.Resources);
  NullWhenEmpty(model.GeographicMaps, domain.GeographicMaps);
  NullWhenEmpty(model.CidrMaps, domain.CidrMaps);
  NullWhenEmpty(model.AsMaps, domain.AsMaps);
  FillUnpaired(model, domain);
  return model;
}

// Keeps nothing between reads: each Read makes its own client from the provider's meta and works
// only on the model it is handed.
class DomainDataSource final : public framework::DataSource<DomainDataSourceModel> {
 public:
  // The growth shows in the larger figures: from 100 to 200 properties the time goes from 202 s to
  // 879 s, about 4.4 times for twice the number. At two tests a property, 200 properties are 400
  // liveness tests, each with a password and a key to mark.
  static constexpr std::string_view kDescription =
      "LOADSTEER Domain data source. "
      "A large domain costs Terraform far more than the provider. Terraform marks the sensitive password and key of "
      "every liveness test inside the set of properties, in time that grows about with the square of their number: "
      "with four targets and two liveness tests in each property, a plan that reads the domain has taken Terraform "
      "16 s of CPU for 25 properties, 32 s for 50, 202 s for 100 and 879 s for 200, and a plan of 500 properties has "
      "taken 44 minutes, while the provider reads 500 properties in 50 ms of CPU.";

  // The name can be dereferenced because its attribute is required. When the request fails, TRY
  // returns the titled error before the model is touched.
  Status Read(const Context& ctx, DomainDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Domain DataSource Read");
    const auto domain = TRY(Client(meta()).GetDomain(ctx, *data.Name).Titled("fetching domain failed"));
    // Replaces the model whole, the configured name included, so the name in the state is the one
    // from the platform's answer.
    data = populateDomain(domain);
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewDomainDataSource() { return framework::Build<DomainDataSource>(); }

}  // namespace orbisk::loadsteer_provider
