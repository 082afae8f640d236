// orbisk_tiercache_capacities: the room that each contract has at each location.
#include "apiclient/tiercache/location.h"
#include "base/text.h"
#include "providers/tiercache/descriptions.h"
#include "providers/tiercache/product.h"

namespace orbisk::tiercache_provider {
namespace {

constexpr char kName[] = "orbisk_tiercache_capacities";

struct LocationCapacityModel {
  Attr<int64_t> LocationID;
  Attr<std::string> LocationName;
  Attr<std::string> ContractID;
  Attr<std::string> Type;
  Attr<CapacityModel> ApprovedCapacity;
  Attr<CapacityModel> AssignedCapacity;
  Attr<CapacityModel> UnassignedCapacity;

  ATTRIBUTES(
      ATTRIBUTE(LocationID, "location_id").Computed().Description("Unique identifier of the configured location."),
      ATTRIBUTE(LocationName, "location_name").Computed().Description(about::kLocationName),
      ATTRIBUTE(ContractID, "contract_id").Computed().Description(about::kContractID),
      ATTRIBUTE(Type, "type").Computed().Description("The type of property this capacity is related to."),
      ATTRIBUTE(ApprovedCapacity, "approved").Computed().Description("Capacity allocated for the location."),
      ATTRIBUTE(AssignedCapacity, "assigned")
          .Computed()
          .Description("Capacity already assigned to Tier Cache configurations."),
      ATTRIBUTE(UnassignedCapacity, "unassigned")
          .Computed()
          .Description("Capacity value that can be assigned to Tier Cache configurations."));
};

struct Model {
  Attr<std::string> ID;
  List<std::string> ContractIDs;
  List<LocationCapacityModel> Capacities;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(AlwaysSetTo(kName) + ".").Description(about::kDataSourceID),
             ATTRIBUTE(ContractIDs, "contract_ids")
                 .Optional()
                 .Validate(framework::NoNullElements)
                 .Description(about::kContractIDs),
             BLOCK(Capacities, "capacities").Description("List of all location capacities."));
};

class CapacitiesDataSource final : public framework::DataSource<Model> {
 public:
  static constexpr std::string_view kDescription = "TierCache capacities";

  Status Read(const Context& ctx, Model& data) override {
    ctx.Log().Debug("TierCache Capacities DataSource Read");
    tiercache::ListCapacitiesRequest request;
    for (const std::string& id : data.ContractIDs.Values()) request.ContractIDs.emplace_back(TrimPrefix(id, "ctr_"));
    const auto found = TRY(Client(meta()).ListCapacities(ctx, request).Titled("Reading TierCache Capacities Failed"));
    Append(data.Capacities, found.Capacities);
    data.ID = kName;
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewCapacitiesDataSource() { return framework::Build<CapacitiesDataSource>(); }

}  // namespace orbisk::tiercache_provider
