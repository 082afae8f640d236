// orbisk_authorities_set: the name servers that the platform assigns to a contract's zones.
#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/dns/product.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

Status dataSourceAuthoritiesSetRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string contract(TrimPrefix(TRY(GetStringValue("contract", d)), "ctr_"));
  ctx.Log().With("contractid", contract).Debug("Start Searching for authority records");
  auto servers =
      TRY(Client(meta).GetNameServerRecordList(ctx, contract).Titled("error looking up ns records for " + contract));
  ctx.Log().With("records", FormatList(servers)).Debug("Searching for records");
  std::ranges::sort(servers);
  TRY(SetAttrs(d, {{"authorities", servers}}));
  d.SetId(contract);  // Last: a read that fails sets no ID.
  return {};
}

Block Schema() {
  return {
      {"contract", String().Required().Description(
                       "The ID of the contract, such as `ctr_1-ABC`; the prefix `ctr_` may be left out.")},
      {"authorities",
       ListOf(String()).Computed().Description("The host names of the authoritative name servers, sorted.")},
  };
}

DataSource dataSourceAuthoritiesSet() {
  return {.schema = Schema(),
          .read = dataSourceAuthoritiesSetRead,
          .description = "Reads the authoritative name servers that the platform assigns to a contract's zones.",
          .log = {kLogTag, "dataSourceDNSAuthorities"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewAuthoritiesSetDataSource() {
  return plugin::Build(dataSourceAuthoritiesSet);
}

}  // namespace orbisk::dns_provider
