// orbisk_dns_record_set: the data of one owner name and type.
#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/dns/product.h"

namespace orbisk::dns_provider {
namespace {

using namespace plugin;

Status dataSourceDNSRecordSetRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string zone = TRY(GetStringValue("zone", d));
  const std::string host = TRY(GetStringValue("host", d));
  const std::string type = TRY(GetStringValue("record_type", d));
  ctx.Log().With("zone", zone).With("host", host).With("recordtype", type).Debug("Start Searching for records");
  auto rdata = TRY(Client(meta).GetRdata(ctx, zone, host, type).Titled("Failed retrieving recordset: " + host));
  ctx.Log().With("rdata", FormatList(rdata)).Debug("Recordset found.");
  std::ranges::sort(rdata);
  TRY(SetAttrs(d, {{"rdata", rdata}}));
  d.SetId(host);  // Last: a read that fails sets no ID.
  return {};
}

Block Schema() {
  return {
      {"zone", String().Required().Description("The domain zone, including any nested subdomains")},
      {"host", String().Required().Description("The base credential hostname without the protocol")},
      {"record_type", String().Required().Description("The DNS record type")},
      {"rdata", ListOf(String()).Computed().Description(
                    "An array of data strings that represent multiple records within a set")},
  };
}

DataSource dataSourceDNSRecordSet() {
  return {.schema = Schema(),
          .read = dataSourceDNSRecordSetRead,
          .description = "Reads the record data of one owner name and record type in a zone.",
          .log = {kLogTag, "dataSourceDNSRecordSet"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewRecordSetDataSource() { return plugin::Build(dataSourceDNSRecordSet); }

}  // namespace orbisk::dns_provider
