// The data sources of the advanced settings and of a policy's API request constraints, rows of the setting reads:
// each reads the latest version of the configuration, at the policy's level where one is given.
#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/api_endpoint.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/setting_reads.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;
using namespace appsec;
using Inputs = SettingReadInputs;

// Reads one setting per data source, with the steps they have in common left to DefineSettingRead.
// A row of Reads() gives the name, the texts, whether a policy may or must be given, and a reader;
// the reader gets the configuration, version and policy ready in Inputs, makes one request and
// passes the answer to Show with the name of its table template. ResourceData goes unnamed where
// Inputs already holds all that the request needs.
Result<Shown> ReadLogging(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsLoggingDS",
              TRY(Logged(ctx, "getAdvancedSettingsLogging",
                         Client(meta).GetAdvancedSettingsLogging(
                             ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy}))));
}

// Passes in.policy on as it comes. Whether the user may give one is set in the row, not here, and
// this row also asks for the policy in the ID through id_with_policy.
Result<Shown> ReadAttackPayloadLogging(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsAttackPayloadLoggingDS",
              TRY(Logged(ctx, "getAdvancedSettingsAttackPayloadLogging",
                         Client(meta).GetAdvancedSettingsAttackPayloadLogging(
                             ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy}))));
}

// The string given to Logged names the call in the log, and the one given to Show picks the
// template; neither is checked against the client method, so a copied reader needs both changed.
Result<Shown> ReadEvasivePathMatch(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsEvasivePathMatchDS",
              TRY(Logged(ctx, "getAdvancedSettingsEvasivePathMatch",
                         Client(meta).GetAdvancedSettingsEvasivePathMatch(
                             ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy}))));
}

// The client method is called GetAdvancedSettingsPragma, while the log says
// getAdvancedSettingsPragmaHeader; search for the longer name when tracing a failure from the log.
Result<Shown> ReadPragmaHeader(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsPragmaHeaderDS",
              TRY(Logged(ctx, "getAdvancedSettingsPragmaHeader",
                         Client(meta).GetAdvancedSettingsPragma(
                             ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy}))));
}

// The request carries no policy, and the row accordingly leaves its policy option unset: this
// setting is read for the whole configuration.
Result<Shown> ReadPrefetch(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show(
      "advancedSettingsPrefetchDS",
      TRY(Logged(ctx, "getAdvancedSettingsPrefetch",
                 Client(meta).GetAdvancedSettingsPrefetch(ctx, {.ConfigID = in.config_id, .Version = in.version}))));
}

// Also read for the configuration as a whole. This request nests the configuration and version in
// a ConfigVersion member of its own, unlike the flat requests of the other readers.
Result<Shown> ReadPIILearning(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsPIILearningDS",
              TRY(Logged(ctx, "getAdvancedSettingsPIILearning",
                         Client(meta).GetAdvancedSettingsPIILearning(
                             ctx, {.ConfigVersion = {.ConfigID = in.config_id, .Version = in.version}}))));
}

// Follows the policy-level pattern: its row has both kOptionalPolicy and id_with_policy, like the
// attack payload row.
Result<Shown> ReadRequestBody(const Context& ctx, ResourceData&, const Meta& meta, const Inputs& in) {
  return Show("advancedSettingsRequestBodyDS",
              TRY(Logged(ctx, "getAdvancedSettingsRequestBody",
                         Client(meta).GetAdvancedSettingsRequestBody(
                             ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy}))));
}

// Without an API, every endpoint's action.
Result<Shown> ReadAPIRequestConstraints(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  // The one reader that needs ResourceData, for api_id, which its row adds to the schema and binds
  // to ApiID in the direction of the record only.
  auto request = d.Record<GetApiRequestConstraintsRequest>();
  // These three are assigned after the record is taken, since taking it initialises the whole
  // request. They come from Inputs because the row's own schema binds nothing but ApiID.
  request.ConfigID = in.config_id;
  request.Version = in.version;
  request.PolicyID = in.policy;
  // The request is a named variable here, not built in the call as in the other readers, because
  // it is put together from two sources.
  return Show("apiRequestConstraintsDS",
              TRY(Logged(ctx, "getApiRequestConstraints", Client(meta).GetApiRequestConstraints(ctx, request))));
}

// Gives the table from which the data sources are defined. To add a setting, write a reader, add a
// row here and put its name at the same place in kNames.
std::span<const SettingRead> Reads() {
  // A local static is built on the first call and once only, even with several threads calling.
  // The rows hold schema blocks, such as the one with api_id, and so are made at run time instead
  // of as constants. A row without a policy option, such as prefetch, keeps the default of
  // SettingRead.
  static const SettingRead reads[] = {
      {.name = "orbisk_appsec_advanced_settings_logging",
       .what = "The HTTP header logging settings",
       .log = "dataSourceAdvancedSettingsLogging",
       .policy = SettingRead::kOptionalPolicy,
       .read = ReadLogging},
      {.name = "orbisk_appsec_advanced_settings_attack_payload_logging",
       .what = "The attack payload logging settings",
       .log = "dataSourceAdvancedSettingsAttackPayloadLogging",
       .policy = SettingRead::kOptionalPolicy,
       .id_with_policy = true,
       .read = ReadAttackPayloadLogging},
      {.name = "orbisk_appsec_advanced_settings_evasive_path_match",
       .what = "The evasive path match setting",
       .log = "dataSourceAdvancedSettingsEvasivePathMatch",
       .policy = SettingRead::kOptionalPolicy,
       .read = ReadEvasivePathMatch},
      {.name = "orbisk_appsec_advanced_settings_pragma_header",
       .what = "The pragma header settings",
       .log = "dataSourceAdvancedSettingsPragmaHeader",
       .policy = SettingRead::kOptionalPolicy,
       .read = ReadPragmaHeader},
      {.name = "orbisk_appsec_advanced_settings_prefetch",
       .what = "The prefetch settings",
       .log = "dataSourceAdvancedSettingsPrefetch",
       .read = ReadPrefetch},
      {.name = "orbisk_appsec_advanced_settings_pii_learning",
       .what = "The PII learning setting",
       .log = "dataSourceAdvancedSettingsPIILearning",
       .read = ReadPIILearning},
      {.name = "orbisk_appsec_advanced_settings_request_body",
       .what = "The request body inspection settings",
       .log = "dataSourceAdvancedSettingsRequestBody",
       .policy = SettingRead::kOptionalPolicy,
       .id_with_policy = true,
       .read = ReadRequestBody},
      {.name = "orbisk_appsec_api_request_constraints",
       .what = "The API request constraints",
       .log = "dataSourceAPIRequestConstraints",
       .policy = SettingRead::kRequiredPolicy,
       .schema = {{"api_id", Int()
                                 .Optional()
                                 .Field(&GetApiRequestConstraintsRequest::ApiID, Only::kToRecord)
                                 .Description("Unique identifier of the API endpoint")}},
       .read = ReadAPIRequestConstraints},
  };
  // The span refers to the static array, so it stays valid after the return, and each call gives
  // the same rows.
  return reads;
}

// The names of the rows of Reads(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_advanced_settings_logging",
                                       "orbisk_appsec_advanced_settings_attack_payload_logging",
                                       "orbisk_appsec_advanced_settings_evasive_path_match",
                                       "orbisk_appsec_advanced_settings_pragma_header",
                                       "orbisk_appsec_advanced_settings_prefetch",
                                       "orbisk_appsec_advanced_settings_pii_learning",
                                       "orbisk_appsec_advanced_settings_request_body",
                                       "orbisk_appsec_api_request_constraints"};

}  // namespace

// Takes the names as constants and Reads as a function, so the listing can be constant-initialised
// without building the rows. Names and rows therefore have to agree by position: index 4 is
// orbisk_appsec_advanced_settings_prefetch in both. A row added to only one of them, or in another
// place, breaks that match.
constinit const tf::Listing<tf::DataSourceType> kSettingDataSources =
    plugin::kNamedFamily<kNames, Reads, DefineSettingRead>;

}  // namespace orbisk::appsec_provider
