// orbisk_loadsteer_default_datacenter: one of the platform's well-known datacenters of a domain, made on the first
// read where the domain lacks it.
#include "apiclient/loadsteer/datacenter.h"
#include "core/getters.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/value/validators.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::kIPv4DefaultDatacenterID;
using loadsteer::kIPv6DefaultDatacenterID;
using loadsteer::kMapsDefaultDatacenterID;

// Serves two places: the error for a number outside the three known ones, and the title put over a
// failed lookup.
Error Invalid(int64_t id) {
  return Errorf(
      "[Error] LOADSTEER dataSourceLOADSTEERDefaultDatacenterRead: invalid Default Datacenter {} in "
      "configuration",
      id);
}

// Picks the client call by the number. The same call serves a domain that already has the
// datacenter and one that lacks it, so a repeated read needs no check of its own beforehand.
Result<loadsteer::Datacenter> LookUpOrMake(const Context& ctx, const Meta& meta, int64_t id,
                                           const std::string& domain) {
  switch (id) {
    case kMapsDefaultDatacenterID:
      return Client(meta).CreateMapsDefaultDatacenter(ctx, domain);
    case kIPv4DefaultDatacenterID:
      return Client(meta).CreateIPv4DefaultDatacenter(ctx, domain);
    case kIPv6DefaultDatacenterID:
      return Client(meta).CreateIPv6DefaultDatacenter(ctx, domain);
    // The schema's validator admits only the three numbers above; this branch gives any other
    // value an error instead of a request.
    default:
      return Invalid(id);
  }
}

// This read can write: where the domain lacks the chosen datacenter it is made here, even if the
// data source is read during a plan.
Status dataSourceLOADSTEERDefaultDatacenterRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto domain = GetStringValue("domain", d);
  if (!domain.ok()) {
    ctx.Log().Error("[Error] LOADSTEER dataSourceLOADSTEERDefaultDatacenterRead: Domain not initialized");
    return domain.error();
  }
  // Needs no check, since the row has a default; `domain` has none and is checked above.
  const int64_t id = d.Int("datacenter");
  ctx.Log().With("domain", *domain).With("dcid", id).Debug("Start Default Datacenter Retrieval");
  const auto datacenter = LookUpOrMake(ctx, meta, id, *domain);
  // The title names the chosen number, and the error of the request itself stays with it.
  if (!datacenter.ok()) return datacenter.error().Titled(Invalid(id).Text());
  // The rows of this schema are bound to no record field, so the two computed ones are set by
  // name.
  TRY(d.Set("nickname", tf::Value(datacenter->Nickname))
          .Titled("LOADSTEER dataSourceLOADSTEERDefaultDatacenterRead: setting nickname failed."));
  // The number comes from the answer and not from the `datacenter` argument, as does the one in
  // the ID below.
  TRY(d.Set("datacenter_id", tf::Value(int64_t{datacenter->DatacenterId}))
          .Titled("LOADSTEER dataSourceLOADSTEERDefaultDatacenterRead: setting datacenter id failed."));
  // INTENDED: the ID keeps the platform's old spelling.
  const std::string resource_id = fmt::format("{}:default_datcenter:{}", *domain, datacenter->DatacenterId);
  ctx.Log().Debug("DataSourceLOADSTEERDefaultDatacenterRead: generated Default DC Resource Id: {}", resource_id);
  d.SetId(resource_id);
  return {};
}

// `datacenter` is what the user asks for, and `datacenter_id` is what the platform answered. The
// validator and the description list the same three constants as the switch in LookUpOrMake, so a
// further kind of default datacenter needs a change in all of these places.
Block Schema() {
  return {
      {"domain", String().Required().Description("The name of the domain, such as `shop.example`")},
      {"datacenter",
       Int()
           .Optional()
           .Default(int64_t{kMapsDefaultDatacenterID})
           .Validate(tf::IntInSlice({kMapsDefaultDatacenterID, kIPv4DefaultDatacenterID, kIPv6DefaultDatacenterID}))
           .Description(fmt::format("Which default datacenter: {}, that of the maps (the default); {}, the IPv4 "
                                    "datacenter of the IP version selector; or {}, its IPv6 datacenter",
                                    kMapsDefaultDatacenterID, kIPv4DefaultDatacenterID, kIPv6DefaultDatacenterID))},
      {"datacenter_id", Int().Computed().Description(about::datacenter::kId)},
      {"nickname", String().Computed().Description(about::datacenter::kNickname)},
  };
}

DataSource dataSourceLOADSTEERDefaultDatacenter() {
  return {.schema = Schema(),
          .read = dataSourceLOADSTEERDefaultDatacenterRead,
          .description =
              "Reads one of the three default datacenters of a traffic-steering domain, and makes it where "
              "the domain has none yet.",
          .log = {kLogTag, "dataSourceLOADSTEERDefaultDatacenter"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewDefaultDatacenterDataSource() {
  return plugin::Build(dataSourceLOADSTEERDefaultDatacenter);
}

}  // namespace orbisk::loadsteer_provider
