// orbisk_loadsteer_asmap and orbisk_loadsteer_cidrmap, the data sources: one map of a domain, from one request.
#include "apiclient/loadsteer/maps.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/domain_model.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::loadsteer_provider {
namespace {

// The AS map lists its assignments and links; the CIDR map holds its links as a set.
constexpr char kAsIdNote[] = "Required by the terraform plugin testing framework, always set to `loadsteer_asmap`.";
constexpr char kCidrIdNote[] = "Required by the terraform plugin testing framework, always set to `loadsteer_cidrmap`.";

template <class AssignmentModel, class LinkList, const char* kIdNote>
struct MapDataSourceModel {
  Attr<std::string> ID;
  Attr<std::string> Domain;
  Attr<std::string> Name;
  Attr<DefaultDatacenterModel> DefaultDatacenter;
  List<AssignmentModel> Assignments;
  LinkList Links;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed().Deprecated(kIdNote).Description(about::data_source::kID),
             ATTRIBUTE(Domain, "domain").Required().Description(about::data_source::kDomain),
             ATTRIBUTE(Name, "map_name").Required().Description(about::map::kName),
             BLOCK(DefaultDatacenter, "default_datacenter").Description(about::map::kDefaultDatacenter),
             BLOCK(Assignments, "assignments").Description(about::map::kAssignments),
             BLOCK(Links, "links").Description("Links to the map's API resources"));
};

using AsMapDataModel = MapDataSourceModel<AsAssignmentModel, List<LinkModel>, kAsIdNote>;
using CidrMapDataModel = MapDataSourceModel<CidrAssignmentModel, Set<LinkModel>, kCidrIdNote>;

// An AS assignment without numbers shows an empty set of them, not a null; a CIDR assignment shows what the platform
// sent, null for a list left out.
void KnownKeys(AsAssignmentModel& assignment) { assignment.AsNumbers.Mutable(); }
void KnownKeys(CidrAssignmentModel&) {}

template <class Model, class Map>
void populateMap(Model& data, const Map& map, std::string_view id) {
  const std::string domain = *data.Domain;
  data = {};
  framework::Append(data.Assignments, map.Assignments);
  framework::Append(data.Links, map.Links);
  if (!data.Assignments.IsNull()) {
    for (auto& assignment : data.Assignments.Mutable()) KnownKeys(assignment.Mutable());
  }
  data.Name = map.Name;
  data.Domain = domain;
  // A map without a default datacenter shows none.
  if (map.DefaultDatacenter) {
    DefaultDatacenterModel& dc = data.DefaultDatacenter.Mutable();
    dc.DatacenterId = int64_t{map.DefaultDatacenter->DatacenterId};
    dc.Nickname = map.DefaultDatacenter->Nickname;
  }
  // INTENDED: the ID only repeats the type's name.
  data.ID = std::string(id);
}

class AsMapDataSource final : public framework::DataSource<AsMapDataModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER AS map data source.";

  Status Read(const Context& ctx, AsMapDataModel& data) override {
    ctx.Log().Debug("LOADSTEER AS map DataSource Read");
    const auto map =
        TRY(Client(meta()).GetAsMap(ctx, *data.Name, *data.Domain).Titled("fetching LOADSTEER ASmap failed: "));
    populateMap(data, map, "loadsteer_asmap");
    return {};
  }
};

class CidrMapDataSource final : public framework::DataSource<CidrMapDataModel> {
 public:
  static constexpr std::string_view kDescription = "LOADSTEER CIDR map data source.";

  Status Read(const Context& ctx, CidrMapDataModel& data) override {
    ctx.Log().Debug("LOADSTEER Cidrmap DataSource Read");
    const auto map =
        TRY(Client(meta()).GetCidrMap(ctx, *data.Name, *data.Domain).Titled("fetching LOADSTEER CIDRmap failed: "));
    populateMap(data, map, "loadsteer_cidrmap");
    return {};
  }
};

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewAsMapDataSource() { return framework::Build<AsMapDataSource>(); }
std::unique_ptr<const tf::DataSourceType> NewCidrMapDataSource() { return framework::Build<CidrMapDataSource>(); }

}  // namespace orbisk::loadsteer_provider
