// orbisk_appsec_custom_deny, the data source: the custom deny actions of the latest version of a configuration, or
// one of them. Its ID is that of the first action listed; with none, it has none.
#include "apiclient/appsec/custom_deny.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Asking = appsec::GetCustomDenyListRequest;

// Reads the custom deny list of one configuration and writes it to the state twice, as rendered
// text and as JSON. The schema below binds `config_id` and `custom_deny_id` to fields of the
// request, so the read takes the request from them and adds only the version. A step that fails
// returns at once, before the ID is set.
Status dataSourceCustomDenyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  Asking request = TRY(GetRecord<Asking>(d));
  // ConfigID has to be filled by the line above, since it picks the configuration whose latest
  // version is looked up.
  request.Version = TRY(getLatestConfigVersion(ctx, static_cast<int>(request.ConfigID), meta));
  const auto answer = TRY(Logged(ctx, "getCustomDeny", Client(meta).GetCustomDenyList(ctx, request)));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("customDenyDS", answer)}, {"json", TRY(Encode(answer))}}));
  // The list can be absent as well as empty. Both are tested first, because front() needs at least
  // one element.
  if (answer.CustomDenyList && !answer.CustomDenyList->empty()) d.SetId(answer.CustomDenyList->front().ID);
  return {};
}

DataSource dataSourceCustomDeny() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow().Field(&Asking::ConfigID, {.way = Only::kToRecord, .present = true})},
              {"custom_deny_id",
               String()
                   .Optional()
                   .Field(&Asking::ID, Only::kToRecord)
                   .Description("Unique identifier of the custom deny for which to return information")},
              {"json", String().Computed().Description(about::kJson)},
              {"output_text", String().Computed().Description(about::kOutputText)},
          },
      .read = dataSourceCustomDenyRead,
      .description =
          "The custom deny actions of a security configuration's latest version, or the one that `custom_deny_id` names.",
      .log = {kLogTag, "dataSourceCustomDeny"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewCustomDenyDataSource() { return plugin::Build(dataSourceCustomDeny); }

}  // namespace orbisk::appsec_provider
