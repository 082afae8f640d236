// orbisk_certdesk_warnings: the verification warnings that the provider knows, by the keys that auto_approve_warnings
// takes. The service is not asked.
#include "providers/certdesk/product.h"
#include "providers/certdesk/warnings.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;

// Turns the table of known warnings into one map value, identifier to text. The provider's meta
// parameter is left unnamed because no client is needed, so the read needs no enrollment either.
Status dataCERTDESKWarningsRead(const Context& ctx, ResourceData& d, const Meta&) {
  std::vector<tf::Value::Member> warnings;
  for (const KnownWarning& warning : KnownWarnings()) warnings.emplace_back(warning.id, warning.text);
  // The map is written whole in one call. A failure is logged and returned before the ID is set.
  if (const Status set = d.Set("warnings", tf::Value::Object(std::move(warnings))); !set.ok()) {
    ctx.Log().Error("could not set certdesk warnings: {}", set.error());
    return set;
  }
  // The content takes no input from the configuration, so one fixed ID is enough.
  d.SetId("orbisk_certdesk_warnings");
  return {};
}

DataSource dataCERTDESKWarnings() {
  return {
      .schema = {{"warnings",
                  MapOf(String()).Computed().Description("Map of pre- and post-verification warnings, "
                                                         "keyed by the identifier that auto_approve_warnings takes")}},
      .read = dataCERTDESKWarningsRead,
      .description = "Get the verification warnings that can be acknowledged automatically",
      .log = {kLogTag, "dataCERTDESKWarnings"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewWarningsDataSource() { return plugin::Build(dataCERTDESKWarnings); }

}  // namespace orbisk::certdesk_provider
