// orbisk_loadsteer_resource and orbisk_loadsteer_resources, the data sources: one load-feedback resource of a domain,
// or all of them, each from one request.
#include "apiclient/loadsteer/resource.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/domain_model.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::loadsteer_provider {
namespace {

// A resource of the list, named by the platform; its instances' load servers a set.
struct ListedResourceModel : ResourceFields<Set> {
  Attr<std::string> Name;
  Set<LinkModel> Links;

  template <class Self, class Pairing>
  static framework::Block DeclareAttributes() {
    return Rows<Self, Pairing>({ATTRIBUTE(Name, "name").Required().Description(about::resource::kName),
                                BLOCK(Links, "links").Description("Links to the resource's API resources")});
  }
};

// The resource that the configuration names.
struct ResourceDataSourceModel : ResourceFields<Set> {
  // Filled by Read with the name the platform returns, without the domain. A resource `load` of
  // `shop.example` gets the ID `load` here, while the managed resource of the same name has
  // `shop.example:load`, so the two IDs are not interchangeable.
  Attr<std::string> ID;
  Attr<std::string> Domain;
  Attr<std::string> ResourceName;
  Set<LinkModel> Links;

  template <class Self, class Pairing>
  static framework::Block DeclareAttributes() {
    return Rows<Self, Pairing>({ATTRIBUTE(ID, "id").Computed().Description(about::data_source::kID),
                                ATTRIBUTE(Domain, "domain").Required().Description(about::data_source::kDomain),
                                ATTRIBUTE(ResourceName, "resource_name").Required().Description(about::resource::kName),
                                BLOCK(Links, "links").Description("Links to the resource's API resources")});
  }
};

class ResourceDataSource final : public framework::DataSource<ResourceDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER Resource data source.";

  // The domain and name are dereferenced without a check because the schema requires both. A
  // failed request returns through TRY before anything is written to `data`.
  Status Read(const Context& ctx, ResourceDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Resource DataSource Read");
    const auto resource = TRY(Client(meta())
                                  .GetResource(ctx, *data.ResourceName, *data.Domain)
                                  .Titled("fetching LOADSTEER resource failed:"));
    // Fill has to come first: the steps after it adjust what it copied, namely the two blocks, the
    // instances' server sets and the ID.
    framework::Fill(data, resource);
    // A resource without instances or links shows blocks without elements.
    data.Links.Mutable();
    data.ResourceInstances.Mutable();
    // INTENDED: here an instance without servers shows none, an empty list too.
    for (auto& instance : data.ResourceInstances.Mutable()) {
      // IsKnown guards the dereference of a set that holds no value. A known set with zero
      // elements is replaced by a default one, while a set with one server or more stays as
      // filled. The instance is opened for writing only when it needs this change.
      if (instance->LoadServers.IsKnown() && instance->LoadServers->empty()) instance.Mutable().LoadServers = {};
    }
    data.ID = resource.Name;
    return {};
  }
};

// The domain is the one input; Read fills the ID and the list.
struct ResourcesDataSourceModel {
  Attr<std::string> ID;
  Attr<std::string> Domain;
  Set<ListedResourceModel> Resources;

  ATTRIBUTES(ATTRIBUTE(ID, "id")
                 .Computed()
                 .Deprecated("Required by the terraform plugin testing framework, always set to "
                             "`orbisk_loadsteer_resources`.")
                 .Description(about::data_source::kID),
             ATTRIBUTE(Domain, "domain").Required().Description("LOADSTEER domain name."),
             BLOCK(Resources, "resources").Description("LOADSTEER Resources data source."));
};

class ResourcesDataSource final : public framework::DataSource<ResourcesDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER Resources data source";

  // The listed resources are shown as Append converts them: the replacement of empty server sets
  // that the single data source makes is not repeated here.
  Status Read(const Context& ctx, ResourcesDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Resources DataSource Read");
    const auto resources =
        TRY(Client(meta()).ListResources(ctx, *data.Domain).Titled("fetching LOADSTEER resources failed:"));
    // The reset drops whatever the model held, so that Append starts from nothing. With an empty
    // answer Append is skipped and the set keeps its default value.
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
