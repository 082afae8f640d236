// orbisk_cp_code, the data source: one CP code, by its name or its ID.
#include "base/text.h"
#include "core/getters.h"
#include "core/validators.h"
#include "providers/property/common/lookups.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

Status dataCPCodeRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Read CP Code");
  const std::string name = TRY(GetStringValue("name", d));
  const std::string group = TRY(GetStringValue("group_id", d));
  const std::string contract = TRY(GetStringValue("contract_id", d));
  const auto code = TRY(findCPCode(ctx, Client(meta), name, contract, group).Wrap("could not load CP codes"));
  d.SetId(std::string(TrimPrefix(code.ID, "cpc_")));
  ctx.Log().Debug("Read CP Code: {}", code);
  return d.SetRecord(code);
}

Block Schema() {
  return {
      {"name", String().Required().Validate(IsNotBlank).Description("The CP code's name, or its number")},
      {"contract_id", String().Required().ForceNew().Description("The contract's ID, such as \"ctr_1-ABC\"")},
      {"group_id", String().Required().ForceNew().Description("The group's ID, such as \"grp_12345\"")},
      {"product_ids", ListOf(String())
                          .Computed()
                          .Field(&propctl::CPCode::ProductIDs)
                          .Description("The IDs of the products that the CP code serves")},
  };
}

DataSource dataSourceCPCode() {
  return {.schema = Schema(),
          .read = dataCPCodeRead,
          .description = "A CP code of a contract and group, found by name or number; the ID is the CP code's.",
          .log = {kLogTag, "dataCPCode"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewCPCodeDataSource() { return plugin::Build(dataSourceCPCode); }

}  // namespace orbisk::property_provider
