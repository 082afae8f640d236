// orbisk_tiercache_properties: the delivery properties that a configuration can take.
#include "apiclient/tiercache/property.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {
namespace {

constexpr char kName[] = "orbisk_tiercache_properties";

struct PropertyModel {
  Attr<int64_t> PropertyID;
  Attr<std::string> Type;
  Attr<std::string> PropertyName;
  Attr<std::string> ContractID;
  Attr<int64_t> GroupID;

  ATTRIBUTES(
      ATTRIBUTE(PropertyID, "property_id").Computed().Description("Property ID of the property."),
      ATTRIBUTE(Type, "type")
          .Computed()
          .Description(
              "The type of property. MEDIA applies to live or video on demand content. WEB applies to website or app "
              "content."),
      ATTRIBUTE(PropertyName, "property_name").Computed().Description("Name of the property belonging to the origin."),
      ATTRIBUTE(ContractID, "contract_id").Computed().Description(about::kContractID),
      ATTRIBUTE(GroupID, "group_id").Computed().Description("ID of the group which the property belongs to."));
};

struct Model {
  Attr<std::string> ID;
  List<std::string> ContractIDs;
  Attr<bool> Unused;
  List<PropertyModel> Properties;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kName)).Description(about::kDataSourceID),
             ATTRIBUTE(ContractIDs, "contract_ids")
                 .Optional()
                 .Validate(framework::NoNullElements)
                 .Description(about::kContractIDs),
             ATTRIBUTE(Unused, "unused")
                 .Optional()
                 .Description("Specify whether the response should contain only unused properties."),
             BLOCK(Properties, "properties").Description("List of all unused properties."));
};

class PropertiesDataSource final : public framework::DataSource<Model> {
 public:
  static constexpr std::string_view kDescription = "TierCache properties";

  Status Read(const Context& ctx, Model& data) override {
    ctx.Log().Debug("TierCache Properties DataSource Read");
    const auto request = framework::ToRecord<tiercache::ListPropertiesRequest>(data);
    const auto found = TRY(Client(meta()).ListProperties(ctx, request).Titled("Reading TierCache Properties"));
    Append(data.Properties, found.Properties);
    data.ID = kName;
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertiesDataSource() { return framework::Build<PropertiesDataSource>(); }

}  // namespace orbisk::tiercache_provider
