// orbisk_loadsteer_resource and orbisk_loadsteer_resources, the data sources: one load-feedback resource of a domain,
// or all of them, each from one request.
#include "apiclient/loadsteer/resource.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/domain_model.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::loadsteer_provider {
namespace {

// An instance as these data sources show it: its load servers a set.
struct InstanceModel {
  Attr<int64_t> DatacenterId;
  Attr<int64_t> LoadObjectPort;
  Attr<std::string> LoadObject;
  Attr<bool> UseDefaultLoadObject;
  Set<std::string> LoadServers;

  ATTRIBUTES(
      ATTRIBUTE(DatacenterId, "datacenter_id").Computed().Description(about::resource::kInstanceDatacenterId),
      ATTRIBUTE(LoadObjectPort, "load_object_port", Load.LoadObjectPort)
          .Computed()
          .Description(about::load_object::kPort),
      ATTRIBUTE(LoadObject, "load_object", Load.LoadObject).Computed().Description(about::load_object::kPath),
      ATTRIBUTE(UseDefaultLoadObject, "use_default_load_object")
          .Computed()
          .Description(about::resource::kUseDefaultLoadObject),
      ATTRIBUTE(LoadServers, "load_servers", Load.LoadServers).Computed().Description(about::load_object::kServers));
};

// One resource of the list, named by the platform.
struct ListedResourceModel {
  Attr<std::string> Name;
  Attr<std::string> AggregationType;
  Attr<std::string> ConstrainedProperty;
  Attr<double> DecayRate;
  Attr<std::string> Description;
  Attr<std::string> HostHeader;
  Attr<std::string> LeaderString;
  Attr<double> LeastSquaresDecay;
  Attr<double> LoadImbalancePercentage;
  Attr<double> MaxUMultiplicativeIncrement;
  Attr<std::string> Type;
  Attr<int64_t> UpperBound;
  Set<LinkModel> Links;
  Set<InstanceModel> ResourceInstances;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Required().Description(about::resource::kName),
             ATTRIBUTE(AggregationType, "aggregation_type").Computed().Description(about::resource::kAggregationType),
             ATTRIBUTE(ConstrainedProperty, "constrained_property")
                 .Computed()
                 .Description(about::resource::kConstrainedProperty),
             ATTRIBUTE(DecayRate, "decay_rate").Computed().Description(about::resource::kInternal),
             ATTRIBUTE(Description, "description").Computed().Description(about::resource::kDescription),
             ATTRIBUTE(HostHeader, "host_header").Computed().Description(about::resource::kHostHeader),
             ATTRIBUTE(LeaderString, "leader_string").Computed().Description(about::resource::kLeaderString),
             ATTRIBUTE(LeastSquaresDecay, "least_squares_decay").Computed().Description(about::resource::kInternal),
             ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
                 .Computed()
                 .Description(about::resource::kLoadImbalancePercentage),
             ATTRIBUTE(MaxUMultiplicativeIncrement, "max_u_multiplicative_increment")
                 .Computed()
                 .Description(about::resource::kInternal),
             ATTRIBUTE(Type, "type").Computed().Description(about::resource::kType),
             ATTRIBUTE(UpperBound, "upper_bound").Computed().Description(about::resource::kUpperBound),
             BLOCK(Links, "links").Description("Links to the resource's API resources"),
             BLOCK(ResourceInstances, "resource_instances").Description(about::resource::kInstances));
};

struct ResourceDataSourceModel {
  Attr<std::string> ID;
  Attr<std::string> Domain;
  Attr<std::string> ResourceName;
  Attr<std::string> AggregationType;
  Attr<std::string> ConstrainedProperty;
  Attr<double> DecayRate;
  Attr<std::string> Description;
  Attr<std::string> HostHeader;
  Attr<std::string> LeaderString;
  Attr<double> LeastSquaresDecay;
  Attr<double> LoadImbalancePercentage;
  Attr<double> MaxUMultiplicativeIncrement;
  Attr<std::string> Type;
  Attr<int64_t> UpperBound;
  Set<LinkModel> Links;
  Set<InstanceModel> ResourceInstances;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Description("Identifier of the data source."),
             ATTRIBUTE(Domain, "domain").Required().Description("The name of the domain"),
             ATTRIBUTE(ResourceName, "resource_name").Required().Description(about::resource::kName),
             ATTRIBUTE(AggregationType, "aggregation_type").Computed().Description(about::resource::kAggregationType),
             ATTRIBUTE(ConstrainedProperty, "constrained_property")
                 .Computed()
                 .Description(about::resource::kConstrainedProperty),
             ATTRIBUTE(DecayRate, "decay_rate").Computed().Description(about::resource::kInternal),
             ATTRIBUTE(Description, "description").Computed().Description(about::resource::kDescription),
             ATTRIBUTE(HostHeader, "host_header").Computed().Description(about::resource::kHostHeader),
             ATTRIBUTE(LeaderString, "leader_string").Computed().Description(about::resource::kLeaderString),
             ATTRIBUTE(LeastSquaresDecay, "least_squares_decay").Computed().Description(about::resource::kInternal),
             ATTRIBUTE(LoadImbalancePercentage, "load_imbalance_percentage")
                 .Computed()
                 .Description(about::resource::kLoadImbalancePercentage),
             ATTRIBUTE(MaxUMultiplicativeIncrement, "max_u_multiplicative_increment")
                 .Computed()
                 .Description(about::resource::kInternal),
             ATTRIBUTE(Type, "type").Computed().Description(about::resource::kType),
             ATTRIBUTE(UpperBound, "upper_bound").Computed().Description(about::resource::kUpperBound),
             BLOCK(Links, "links").Description("Links to the resource's API resources"),
             BLOCK(ResourceInstances, "resource_instances").Description(about::resource::kInstances));
};

class ResourceDataSource final : public framework::DataSource<ResourceDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER Resource data source.";

  Status Read(const Context& ctx, ResourceDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Resource DataSource Read");
    const auto resource = TRY(Client(meta())
                                  .GetResource(ctx, *data.ResourceName, *data.Domain)
                                  .Titled("fetching LOADSTEER resource failed:"));
    ListedResourceModel filled;
    framework::Fill(filled, resource);
    data.AggregationType = *filled.AggregationType;
    data.ConstrainedProperty = *filled.ConstrainedProperty;
    data.DecayRate = *filled.DecayRate;
    data.Description = *filled.Description;
    data.HostHeader = *filled.HostHeader;
    data.LeaderString = *filled.LeaderString;
    data.LeastSquaresDecay = *filled.LeastSquaresDecay;
    data.LoadImbalancePercentage = *filled.LoadImbalancePercentage;
    data.MaxUMultiplicativeIncrement = *filled.MaxUMultiplicativeIncrement;
    data.Type = *filled.Type;
    data.UpperBound = *filled.UpperBound;
    // A resource without instances or links shows blocks without elements.
    data.Links.Mutable();
    data.ResourceInstances.Mutable();
    framework::Append(data.Links, resource.Links);
    framework::Append(data.ResourceInstances, resource.ResourceInstances);
    // INTENDED: here an instance without servers shows none, an empty list too.
    for (auto& instance : data.ResourceInstances.Mutable()) {
      if (instance->LoadServers.IsKnown() && instance->LoadServers->empty()) instance.Mutable().LoadServers = {};
    }
    data.ID = resource.Name;
    return {};
  }
};

struct ResourcesDataSourceModel {
  Attr<std::string> ID;
  Attr<std::string> Domain;
  Set<ListedResourceModel> Resources;

  ATTRIBUTES(ATTRIBUTE(ID, "id")
                 .Computed()
                 .Deprecated("Required by the terraform plugin testing framework, always set to "
                             "`orbisk_loadsteer_resources`.")
                 .Description("Identifier of the data source."),
             ATTRIBUTE(Domain, "domain").Required().Description("LOADSTEER domain name."),
             BLOCK(Resources, "resources").Description("LOADSTEER Resources data source."));
};

class ResourcesDataSource final : public framework::DataSource<ResourcesDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER Resources data source";

  Status Read(const Context& ctx, ResourcesDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Resources DataSource Read");
    const auto resources =
        TRY(Client(meta()).ListResources(ctx, *data.Domain).Titled("fetching LOADSTEER resources failed:"));
    data.Resources = {};
    if (!resources.empty()) framework::Append(data.Resources, resources);
    // INTENDED: the ID only repeats the type's name.
    data.ID = "orbisk_loadsteer_resources";
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewResourceDataSource() { return framework::Build<ResourceDataSource>(); }
std::unique_ptr<const tf::DataSourceType> NewResourcesDataSource() { return framework::Build<ResourcesDataSource>(); }

}  // namespace orbisk::loadsteer_provider
