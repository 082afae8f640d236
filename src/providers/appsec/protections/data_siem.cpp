// orbisk_appsec_siem_settings, the data source: the SIEM integration of the latest version of a configuration, and
// orbisk_appsec_siem_definitions: the account's SIEM definitions, or those of one name. The definitions' ID is the
// first one's; with none, there is none.
#include "apiclient/appsec/siem.h"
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

using Settings = appsec::GetSiemSettingsRequest;
using Definitions = appsec::GetSiemDefinitionsRequest;

// Two tables: the switches, then the policies.
Status dataSourceSiemSettingsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // The user's configuration number arrives through the binding on config_id in the schema; the
  // version has no attribute and is filled in below.
  Settings request = TRY(GetRecord<Settings>(d));
  // Narrowed because the version lookup takes an int; the same value later becomes the ID.
  const auto config_id = static_cast<int>(request.ConfigID);
  // Must come before the request is sent, which would otherwise go out without the version that
  // was looked up.
  request.Version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const auto answer = TRY(Logged(ctx, "getSiemSettings", Client(meta).GetSiemSettings(ctx, request)));
  // The two tables are rendered from one answer and joined into a single text, the switches first.
  TRY(SetAttrs(d,
               {{"output_text", RenderTemplates("siemsettingsDS", answer) + RenderTemplates("siempoliciesDS", answer)},
                {"json", TRY(Encode(answer))}}));
  d.SetId(std::to_string(config_id));
  return {};
}

// Asks for no configuration or version, since definitions belong to the account. The request is
// just the record, with the name in it where the user gave one.
Status dataSourceSiemDefinitionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto answer =
      TRY(Logged(ctx, "getSiemDefinitions", Client(meta).GetSiemDefinitions(ctx, d.Record<Definitions>())));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("siemDefinitionsDS", answer)}, {"json", TRY(Encode(answer))}}));
  // The list is optional, so its presence is tested before it is dereferenced, and its emptiness
  // before front() is called, which is undefined on an empty list. With definitions 1 and 2 in the
  // answer, the ID is "1".
  if (answer.SiemDefinitions && !answer.SiemDefinitions->empty()) {
    d.SetId(std::to_string(answer.SiemDefinitions->front().ID));
  }
  // An answer without definitions is still a success: both texts are set, and only the ID is left
  // out.
  return {};
}

// The two result attributes that both schemas append. Each read sets them itself through SetAttrs,
// so the names here and there must match.
Block Shown() {
  return {
      {"json", String().Computed().Description(about::kJson)},
      {"output_text", String().Computed().Description(about::kOutputText)},
  };
}

// Binds config_id to the request's ConfigID, toward the record only; this is what lets the read
// take its request ready-made from GetRecord.
DataSource dataSourceSiemSettings() {
  return {
      .schema =
          Block{{"config_id", ConfigIDRow().Field(&Settings::ConfigID, {.way = Only::kToRecord, .present = true})}}
              .With(Shown()),
      .read = dataSourceSiemSettingsRead,
      .description = "The SIEM settings of a security configuration's latest version.",
      .log = {kLogTag, "dataSourceSiemSettings"},
  };
}

// The name is optional and bound to the request, so the read needs no branch for the two cases.
DataSource dataSourceSiemDefinitions() {
  return {
      .schema = Block{{"siem_definition_name",
                       String()
                           .Optional()
                           .Field(&Definitions::SiemDefinitionName, Only::kToRecord)
                           .Description("The name of a specific SIEM definition for which to retrieve information")}}
                    .With(Shown()),
      .read = dataSourceSiemDefinitionsRead,
      .description =
          "The SIEM integrations that security configurations can send their events to, or the one that `siem_definition_name` names.",
      .log = {kLogTag, "dataSourceSiemDefinitions"},
  };
}

}  // namespace

// Declared outside the unnamed namespace so that it can be listed elsewhere; the caller owns the
// returned object.
std::unique_ptr<const tf::DataSourceType> NewSiemSettingsDataSource() { return plugin::Build(dataSourceSiemSettings); }

std::unique_ptr<const tf::DataSourceType> NewSiemDefinitionsDataSource() {
  return plugin::Build(dataSourceSiemDefinitions);
}

}  // namespace orbisk::appsec_provider
