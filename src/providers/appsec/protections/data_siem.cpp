// orbisk_appsec_siem_settings, the data source: the SIEM integration of the latest version of a configuration, and
// orbisk_appsec_siem_definitions: the account's SIEM definitions, or those of one name. The definitions' ID is the
// first one's; with none, there is none.
#include "apiclient/appsec/siem.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Two tables: the switches, then the policies.
Status dataSourceSiemSettingsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  const int version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const auto answer = TRY(
      Logged(ctx, "getSiemSettings", Client(meta).GetSiemSettings(ctx, {.ConfigID = config_id, .Version = version})));
  TRY(SetAttrs(d,
               {{"output_text", RenderTemplates("siemsettingsDS", answer) + RenderTemplates("siempoliciesDS", answer)},
                {"json", TRY(Encode(answer))}}));
  d.SetId(std::to_string(config_id));
  return {};
}

Status dataSourceSiemDefinitionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string name = TRY(OrZero(GetStringValue("siem_definition_name", d)));
  const auto answer =
      TRY(Logged(ctx, "getSiemDefinitions", Client(meta).GetSiemDefinitions(ctx, {.SiemDefinitionName = name})));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("siemDefinitionsDS", answer)}, {"json", TRY(Encode(answer))}}));
  if (answer.SiemDefinitions && !answer.SiemDefinitions->empty()) {
    d.SetId(std::to_string(answer.SiemDefinitions->front().ID));
  }
  return {};
}

Block Shown() {
  return {
      {"json", String().Computed().Description("JSON representation")},
      {"output_text", String().Computed().Description("Text representation")},
  };
}

DataSource dataSourceSiemSettings() {
  return {
      .schema =
          Block{{"config_id", Int().Required().Description("Unique identifier of the security configuration")}}.With(
              Shown()),
      .read = dataSourceSiemSettingsRead,
      .description = "The SIEM settings of a security configuration's latest version.",
      .log = {kLogTag, "dataSourceSiemSettings"},
  };
}

DataSource dataSourceSiemDefinitions() {
  return {
      .schema = Block{{"siem_definition_name",
                       String().Optional().Description(
                           "The name of a specific SIEM definition for which to retrieve information")}}
                    .With(Shown()),
      .read = dataSourceSiemDefinitionsRead,
      .description =
          "The SIEM integrations that security configurations can send their events to, or the one that `siem_definition_name` names.",
      .log = {kLogTag, "dataSourceSiemDefinitions"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewSiemSettingsDataSource() { return plugin::Build(dataSourceSiemSettings); }

std::unique_ptr<const tf::DataSourceType> NewSiemDefinitionsDataSource() {
  return plugin::Build(dataSourceSiemDefinitions);
}

}  // namespace orbisk::appsec_provider
