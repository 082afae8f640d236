// orbisk_loadsteer_datacenter and orbisk_loadsteer_datacenters: one datacenter of a domain, or all of them.
#include "apiclient/loadsteer/datacenter.h"
#include "core/getters.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/product.h"
#include "providers/loadsteer/datacenters/datacenter_attributes.h"
#include "providers/loadsteer/datacenters/datacenter_id.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::Datacenter;

// Looks up one datacenter by its two required arguments. The ID is set last, so a read that fails
// at an earlier step sets none.
Status dataLOADSTEERDatacenterRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching a datacenter");
  const auto domain = GetStringValue("domain", d);
  if (!domain.ok()) return Errorf("could not get 'domain' attribute: {}", domain.error());
  const auto id = GetIntValue("datacenter_id", d);
  if (!id.ok()) return Errorf("could not get 'datacenter_id' attribute: {}", id.error());
  const auto datacenter = Client(meta).GetDatacenter(ctx, static_cast<int>(*id), *domain);
  if (!datacenter.ok()) return Errorf("could not get datacenter: {}", datacenter.error());
  // Fills the rows that are bound to fields of the record. `domain` and `datacenter_id` are not
  // bound in this schema, so they keep what the configuration gave.
  if (const Status set = d.SetRecord(*datacenter); !set.ok())
    return Errorf("could not set attributes: {}", set.error());
  // `shop.example` and 3131 give "shop.example:3131", the same form as the ID of the datacenter
  // resource.
  d.SetId(DatacenterID(*domain, static_cast<int>(*id)));
  return {};
}

// The two added rows are the lookup key and must be given; the shared ones are computed.
Block DatacenterSchema() {
  return DatacenterAttributes().With({
      {"domain", String().Required().Description("The domain that holds the datacenter")},
      {"datacenter_id", Int().Required().Description(about::data_source::kDatacenterNumber)},
  });
}

DataSource dataSourceLOADSTEERDatacenter() {
  return {.schema = DatacenterSchema(),
          .read = dataLOADSTEERDatacenterRead,
          .description = "Reads one datacenter of a traffic-steering domain, by its ID.",
          .log = {kLogTag, "dataLOADSTEERDatacenter"}};
}

// Wraps the list so that it can be written as a record: the `datacenters` row needs a member to be
// bound to, and a bare vector has none to name.
struct Datacenters {
  std::vector<Datacenter> Items;
};

// Errors pass through as they are, without the prefixes that the single read adds.
Status dataLOADSTEERDatacentersRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching datacenters");
  const std::string domain = TRY(GetStringValue("domain", d));
  const Datacenters datacenters{TRY(Client(meta).ListDatacenters(ctx, domain))};
  TRY(d.SetRecord(datacenters));
  // A domain has one list of datacenters, so the domain alone identifies the result.
  d.SetId(domain);
  return {};
}

Block DatacentersSchema() {
  // Here `datacenter_id` is bound to the record, unlike in DatacenterSchema: each element's number
  // comes from the platform's answer and not from the user.
  const Block datacenter = DatacenterAttributes().With({
      {"datacenter_id",
       Int().Required().Description(about::data_source::kDatacenterNumber).Field(&Datacenter::DatacenterId)},
  });
  return {
      {"domain", String().Required().Description("The domain whose datacenters are read")},
      {"datacenters", ListOf(datacenter)
                          .Computed()
                          .Description("The domain's datacenters, in the platform's order")
                          .Field(&Datacenters::Items)},
  };
}

DataSource dataSourceLOADSTEERDatacenters() {
  return {.schema = DatacentersSchema(),
          .read = dataLOADSTEERDatacentersRead,
          .description = "Reads every datacenter of a traffic-steering domain.",
          .log = {kLogTag, "dataLOADSTEERDatacenters"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewDatacenterDataSource() {
  return plugin::Build(dataSourceLOADSTEERDatacenter);
}

std::unique_ptr<const tf::DataSourceType> NewDatacentersDataSource() {
  return plugin::Build(dataSourceLOADSTEERDatacenters);
}

}  // namespace orbisk::loadsteer_provider
