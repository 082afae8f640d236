/*
 * Asks the API for one configuration and takes both version numbers from that single answer, so
 * they describe the same moment.
 */
#include "providers/appsec/common/config_version.h"

#include "apiclient/appsec/configuration.h"
#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

Result<ActiveVersions> getActiveConfigVersions(const Context& call, int config_id, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "getActiveConfigVersions");
  ctx.Log().Debug("getActiveConfigVersions calling GetConfigurations");
  const auto found = Client(meta).GetConfiguration(ctx, {.ConfigID = config_id});
  // The error is logged and then passed on unchanged. A zero in ActiveVersions therefore comes
  // from a successful answer, not from a failed request.
  if (!found.ok()) {
    ctx.Log().Error("error calling getConfiguration: {}", found.error());
    return found.error();
  }
  ctx.Log().Debug("Found config {}, returning {}, {} as staging & production versions", found->ID,
                  found->StagingVersion, found->ProductionVersion);
  return ActiveVersions{.staging = found->StagingVersion, .production = found->ProductionVersion};
}

}  // namespace orbisk::appsec_provider
