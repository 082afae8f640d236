// The data source orbisk_property_include: one include, with its version numbers.
#include "apiclient/propctl/include.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::property_provider {
namespace {

using framework::Attr;

struct includeDataSourceModel {
  Attr<std::string> ContractID;
  Attr<std::string> GroupID;
  Attr<std::string> IncludeID;
  Attr<std::string> Name;
  Attr<std::string> Type;
  Attr<int64_t> LatestVersion;
  Attr<int64_t> StagingVersion;
  Attr<int64_t> ProductionVersion;
  Attr<std::string> ID;

  ATTRIBUTES(
      ATTRIBUTE(ContractID, "contract_id").Required().Description(about::kIncludeContractID),
      ATTRIBUTE(GroupID, "group_id").Required().Description(about::kIncludeGroupID),
      ATTRIBUTE(IncludeID, "include_id").Required().Description(about::kIncludeID),
      ATTRIBUTE(Name, "name").Computed().Description(about::kIncludeName),
      ATTRIBUTE(Type, "type").Computed().Description(about::kIncludeType),
      ATTRIBUTE(LatestVersion, "latest_version").Computed().Description(about::kIncludeLatestVersion),
      ATTRIBUTE(StagingVersion, "staging_version").Computed().Description("The version active on staging, or null"),
      ATTRIBUTE(ProductionVersion, "production_version")
          .Computed()
          .Description("The version active on production, or null"),
      ATTRIBUTE(ID, "id").Computed().Description("The same as `include_id`"));
};

class includeDataSource final : public framework::DataSource<includeDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "Property Include data source";

  Status Read(const Context& ctx, includeDataSourceModel& data) override {
    ctx.Log().Debug("PropertyIncludeDataSource Read");
    const propctl::GetIncludeRequest request{*data.ContractID, *data.GroupID, *data.IncludeID};
    const auto include =
        TRY(Client(meta()).GetInclude(ctx, request).Titled("fetching property include failed")).Include;
    data.Name = include.IncludeName;
    data.Type = include.IncludeType;
    data.LatestVersion = include.LatestVersion;
    data.StagingVersion = include.StagingVersion;
    data.ProductionVersion = include.ProductionVersion;
    data.ID = data.IncludeID;
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewIncludeDataSource() { return framework::Build<includeDataSource>(); }

}  // namespace orbisk::property_provider
