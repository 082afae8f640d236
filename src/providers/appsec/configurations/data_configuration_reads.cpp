// The data sources that read a configuration, its versions, policies, targets and API coverage: one routine and a
// row for each. A row names its inputs and whether it reads the latest version; its function asks the platform and
// writes what it read, `json` and `output_text` among it.
#include <algorithm>

#include "apiclient/appsec/api_endpoint.h"
#include "apiclient/appsec/bypass_network_list.h"
#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/export.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/match_target.h"
#include "apiclient/appsec/security_policy.h"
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

// What the routine read before the row's own work.
struct Inputs {
  // Stays 0 for a row without `has_config_id`, whose function then takes this struct unnamed and
  // ignores it.
  int config_id = 0;
  // Stays 0 in rows without `latest_version`: the version and export rows take the number from
  // their own `version` input instead.
  int version = 0;  // The latest, for rows that read it.
};

// One data source as a table entry. DefineRead turns the entry into a DataSource and keeps a
// reference to it for later reads, so an entry has to outlive the DataSource made from it.
struct ConfigurationRead {
  std::string_view name;
  std::string_view description;
  std::string_view log_name;
  // When true, DefineRead adds a `config_id` input and fills Inputs::config_id from it. The rows
  // that work on the whole account set it to false.
  bool has_config_id = true;
  // Needs `has_config_id` as well, because the lookup is made for Inputs::config_id, which would
  // otherwise still be 0.
  bool latest_version = false;
  // The request whose rows mark fields present: they are checked before anything is read.
  const std::type_info* request = nullptr;
  Block schema;  // Besides `config_id`, which a row may give its own, and `output_text`.
  // Runs last, once DefineRead has filled Inputs and made the checks that the row asks for. An
  // error that it returns becomes the result of the read.
  Status (*read)(const Context&, ResourceData&, const Meta&, const Inputs&);
};

// Encoding can fail, so the result carries either the JSON value or the error, which TRY passes to
// the caller.
Result<tf::Value> JsonOf(record::Ref value) { return tf::Value(TRY(Encode(value))); }

// Renders `data` with the templates that `key` names and stores the text as `output_text`. The key
// has to match a template that expects this type of data: a list of MatchTargetOutputText rows,
// for instance, goes with "matchTargetDS".
template <class T>
Status SetOutput(ResourceData& d, std::string_view key, const T& data) {
  return SetAttrs(d, {{"output_text", RenderTemplates(key, data)}});
}

// Encodes before it writes, so a failed encoding returns its error and leaves `json` as it was.
// The row's schema must have a `json` attribute.
Status SetJson(ResourceData& d, record::Ref value) { return SetAttrs(d, {{"json", TRY(JsonOf(value))}}); }

// Lets a loop treat an absent list as an empty one. It returns a reference, either into the
// argument or to an empty vector shared by the calls for the same T, so the argument must outlive
// the use: don't pass a temporary optional and keep the result.
template <class T>
const std::vector<T>& All(const std::optional<std::vector<T>>& list) {
  // Static because a reference to it is returned; a plain local would be gone by the time the
  // caller looks at it.
  static const std::vector<T> none;
  return list ? *list : none;
}

using Versions = appsec::GetConfigurationVersionsRequest;
using Pairing = appsec::GetContractsGroupsRequest;
using Exporting = appsec::GetExportConfigurationRequest;
using Targets = appsec::GetMatchTargetsRequest;
using Bypassing = appsec::GetVantelBypassNetworkListsRequest;
using Endpoints = appsec::GetApiEndpointsRequest;
using CoverageTargets = appsec::GetApiHostnameCoverageMatchTargetsRequest;
using Overlapping = appsec::GetApiHostnameCoverageOverlappingRequest;

// StagingStatus and ProductionStatus are field functions of the version row. They take one
// version's entry, so the two status attributes get their values from the matching entry and not
// from the answer as a whole.
tf::Value StagingStatus(const appsec::ConfigurationVersion& entry) { return entry.Staging.Status; }
tf::Value ProductionStatus(const appsec::ConfigurationVersion& entry) { return entry.Production.Status; }

// Supplies `hostnames` when the answer is set as a record. An answer without a list yields an
// empty vector, and the order is the platform's, duplicates included.
tf::Value FailoverNames(const appsec::GetFailoverHostnamesResponse& answer) {
  std::vector<std::string> hostnames;
  for (const auto& entry : All(answer.HostnameList)) hostnames.push_back(entry.Hostname);
  return tf::Value(hostnames);
}

// Supplies `security_policy_id_list` from the whole answer, so the list holds the ID of every
// policy even when `security_policy_name` picks out one of them.
tf::Value PolicyIDs(const appsec::GetSecurityPoliciesResponse& answer) {
  std::vector<std::string> ids;
  for (const auto& policy : answer.Policies) ids.push_back(policy.PolicyID);
  return tf::Value(ids);
}

// Supplies `id_list`. The IDs are collected as 64-bit integers to suit the list of Int in the
// schema, where the other ID lists hold strings.
tf::Value EndpointIDs(const appsec::GetApiEndpointsResponse& answer) {
  std::vector<int64_t> ids;
  for (const auto& endpoint : All(answer.APIEndpoints)) ids.push_back(endpoint.ID);
  return tf::Value(ids);
}

// Supplies `bypass_network_list` with the IDs of the network lists; the rest of what the platform
// says about them is to be found in `json`.
tf::Value BypassListIDs(const appsec::GetVantelBypassNetworkListsResponse& answer) {
  std::vector<std::string> ids;
  for (const auto& list : All(answer.NetworkLists)) ids.push_back(list.ID);
  return tf::Value(ids);
}

// Fetches the configurations once and chooses among them here. With a name, the matching
// configuration fills the computed attributes and gives the ID; without one, those attributes are
// not written and the ID comes from the first configuration.
Status dataSourceConfigurationRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs&) {
  // An empty name counts as no name, which is why the test below is on the text and not on whether
  // the attribute was written.
  const std::string name = TRY(OrZero(GetStringValue("name", d)));
  // The request is empty, so the name plays no part in it and is matched against the answer below.
  const auto answer = TRY(Logged(ctx, "getConfiguration", Client(meta).GetConfigurations(ctx, {})));
  if (!name.empty()) {
    // The comparison is exact, letter case included, and the first match wins if a name occurs
    // twice.
    const auto found = std::ranges::find(answer.Configurations, name, &appsec::Configuration::Name);
    // Has to come before `found` is dereferenced. Returning here also means that no ID or output
    // is set for an unknown name.
    if (found == answer.Configurations.end()) return Errorf("configuration '{}' not found", name);
    // Fills `config_id`, `latest_version`, `staging_version` and `production_version`, the fields
    // that the schema ties to appsec::Configuration.
    TRY(d.SetRecord(*found));
    d.SetId(std::to_string(found->ID));
  } else {
    // front() on an empty vector is undefined behaviour, so an account without configurations gets
    // the ID "0". With configurations 41 and 57, in that order, the ID is "41".
    d.SetId(std::to_string(answer.Configurations.empty() ? 0 : answer.Configurations.front().ID));
  }
  // Rendered from the full answer in both cases, so the text covers all the configurations even
  // when `name` chose one.
  return SetOutput(d, "configuration", answer);
}

// Writes two records in turn: the answer gives `latest_version`, then the entry of the requested
// version gives the statuses. If versions 1 to 5 come back and `version` is 3, `latest_version`
// follows the answer's LastCreatedVersion while both statuses come from entry 3.
Status dataSourceConfigurationVersionRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  Versions request = d.Record<Versions>();
  // Set by hand because this row's `config_id` is tied to the version entry and only towards the
  // state, so the record read from the inputs doesn't carry it.
  request.ConfigID = in.config_id;
  const auto answer = TRY(Logged(ctx, "getConfigurationVersion", Client(meta).GetConfigurationVersions(ctx, request)));
  // LastCreatedVersion belongs to the answer and not to its entries, so this call is what fills
  // `latest_version`.
  TRY(d.SetRecord(answer));
  for (const auto& entry : answer.VersionList) {
    // A version that isn't in the list is no error: the loop ends without a match, and the two
    // statuses are not written.
    if (entry.Version != request.ConfigVersion) continue;
    // Writes `config_id`, `staging_status` and `production_status` from the matching entry.
    TRY(d.SetRecord(entry));
  }
  TRY(SetOutput(d, "configurationVersion", answer));
  // The ID is the configuration's alone, so reads of two versions of one configuration have the
  // same ID.
  d.SetId(std::to_string(answer.ConfigID));
  return {};
}

// Pairing serves in both directions: `contractid` and `groupid` are read into it, and
// `default_contractid` and `default_groupid` are written from it. The defaults are therefore the
// requested pair, written back once the platform's answer is seen to contain it.
Status dataSourceContractsGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs&) {
  const Pairing request = d.Record<Pairing>();
  const auto answer = TRY(Logged(ctx, "getContractsGroups", Client(meta).GetContractsGroups(ctx, request)));
  TRY(SetOutput(d, "contractsgroupsDS", answer));
  TRY(SetJson(d, answer));
  const auto& pairs = All(answer.ContractGroups);
  for (const auto& pair : pairs) {
    // Both halves must match within the same entry. If the answer holds C1 with group 7 and C2
    // with group 8, a request for C1 with group 8 matches neither, and the defaults stay unwritten
    // without an error.
    if (pair.ContractID == request.ContractID && pair.GroupID == request.GroupID) TRY(d.SetRecord(request));
  }
  // The ID is the contract of the first pair in the answer, whichever pair was asked for. With no
  // pairs, no ID is set here.
  if (!pairs.empty()) d.SetId(pairs.front().ContractID);
  return {};
}

// Exports the version that the user names, so the row doesn't ask for the latest one. `json`
// receives the whole export, and `output_text` the templates listed in `search`.
Status dataSourceExportConfigurationRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  // Reading the record can fail, and the error ends the read before the export is requested. The
  // row names no `request` for DefineRead to check, as it has no version lookup that the check
  // would need to precede.
  Exporting request = TRY(GetRecord<Exporting>(d));
  request.ConfigID = in.config_id;
  const auto answer = TRY(Logged(ctx, "getExportConfiguration", Client(meta).GetExportConfiguration(ctx, request)));
  TRY(SetJson(d, answer));
  std::string text;
  // The keys are rendered in the order written and joined with nothing between them, so a key
  // listed twice appears twice. Without keys the loop doesn't run and `text` stays empty.
  for (const std::string& key : d.Get("search").Strings()) text += RenderTemplates(key, answer);
  // With nothing rendered, `output_text` is left alone and not set to an empty string.
  if (!text.empty()) TRY(SetAttrs(d, {{"output_text", text}}));
  d.SetId(std::to_string(answer.ConfigID));
  return {};
}

// Sends the configuration ID alone, as failover hostnames are not asked for by version; that is
// why the row leaves `latest_version` off.
Status dataSourceFailoverHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer =
      TRY(Logged(ctx, "getFailoverHostnames", Client(meta).GetFailoverHostnames(ctx, {.ConfigID = in.config_id})));
  TRY(SetOutput(d, "failoverHostnamesDS", answer));
  TRY(SetJson(d, answer));
  // Fills `hostnames` by way of FailoverNames, which reads the answer's optional list.
  TRY(d.SetRecord(answer));
  d.SetId(std::to_string(in.config_id));
  return {};
}

// Flattens the two lists of targets into rows for the "matchTargetDS" templates. The type becomes
// a word in the row, since a row no longer shows which list it came from. Two website targets and
// one API target give three rows, the API one last.
std::vector<MatchTargetOutputText> MatchTargetRows(const appsec::MatchTargets& targets) {
  std::vector<MatchTargetOutputText> rows;
  for (const auto& t : targets.WebsiteTargets) rows.push_back({t.TargetID, t.SecurityPolicy.PolicyID, "Website"});
  for (const auto& t : targets.APITargets) rows.push_back({t.TargetID, t.SecurityPolicy.PolicyID, "API"});
  return rows;
}

// An optional `match_target_id` goes into the request, so narrowing to one target is left to the
// platform; this function writes whatever comes back.
Status dataSourceMatchTargetsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  Targets request = d.Record<Targets>();
  request.ConfigID = in.config_id;
  // Must be set here: `match_target_id` is the one attribute that the schema reads into this
  // request.
  request.ConfigVersion = in.version;
  const auto answer = TRY(Logged(ctx, "getMatchTargets", Client(meta).GetMatchTargets(ctx, request)));
  // The encoding is wrapped in Logged under the same name as the request, so both steps report
  // under "getMatchTargets".
  TRY(Logged(ctx, "getMatchTargets", SetJson(d, answer)));
  TRY(SetOutput(d, "matchTargetDS", MatchTargetRows(answer.MatchTargets)));
  d.SetId(std::to_string(in.config_id));
  return {};
}

// Writes from two kinds of record: a policy with the requested name gives `security_policy_id`,
// and the answer as a whole gives the list of IDs. The name is compared here, as the request holds
// just the configuration and version.
Status dataSourceSecurityPolicyRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const std::string name = TRY(OrZero(GetStringValue("security_policy_name", d)));
  const auto answer =
      TRY(Logged(ctx, "getSecurityPolicies",
                 Client(meta).GetSecurityPolicies(ctx, {.ConfigID = in.config_id, .Version = in.version})));
  TRY(SetJson(d, answer));
  // If no policy has the name, the loop writes nothing and the read still succeeds:
  // `security_policy_id` stays unwritten while the list, `json` and `output_text` are filled.
  for (const auto& policy : answer.Policies) {
    if (policy.PolicyName == name) TRY(d.SetRecord(policy));  // The last of a name wins.
  }
  // Fills `security_policy_id_list` through PolicyIDs, which needs the whole answer and not one
  // policy.
  TRY(d.SetRecord(answer));
  TRY(SetOutput(d, "securityPoliciesDS", answer));
  // The version is part of the ID, so configuration 12 at version 3 gives "12:3", and the ID
  // changes once a newer version becomes the latest.
  d.SetId(std::to_string(in.config_id) + ":" + std::to_string(in.version));
  return {};
}

// The notes appear only in `json` and `output_text`; the schema has no field tied to the answer,
// so there is no SetRecord here.
Status dataSourceVersionNotesRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(ctx, "getVersionNotes",
                                 Client(meta).GetVersionNotes(ctx, {.ConfigID = in.config_id, .Version = in.version})));
  TRY(SetOutput(d, "versionNotesDS", answer));
  TRY(SetJson(d, answer));
  d.SetId(std::to_string(in.config_id));
  return {};
}

// DefineRead has already checked that `security_policy_id` is present, through the row's
// `request`, before it looked up the version used here.
Status dataSourceBypassNetworkListsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  Bypassing request = TRY(GetRecord<Bypassing>(d));
  // The record read from the inputs holds the policy ID; the configuration and version come from
  // the shared routine and have to be added before the request goes out.
  request.ConfigID = in.config_id;
  request.Version = in.version;
  const auto answer = TRY(Logged(ctx, "getBypassNetworkLists", Client(meta).GetVantelBypassNetworkLists(ctx, request)));
  TRY(SetOutput(d, "bypassNetworkListsDS", answer));
  TRY(SetJson(d, answer));
  // Fills `bypass_network_list` by way of BypassListIDs.
  TRY(d.SetRecord(answer));
  d.SetId(std::to_string(in.config_id));
  return {};
}

// `security_policy_id` and `api_name` are optional filters that go to the platform with the
// request; nothing is filtered here afterwards.
Status dataSourceAPIEndpointsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  Endpoints request = d.Record<Endpoints>();
  request.ConfigID = in.config_id;
  request.Version = in.version;
  const auto answer = TRY(Logged(ctx, "getApiEndpoints", Client(meta).GetApiEndpoints(ctx, request)));
  TRY(SetOutput(d, "apiEndpointsDS", answer));
  TRY(SetJson(d, answer));
  // Fills `id_list` by way of EndpointIDs.
  TRY(d.SetRecord(answer));
  const auto& endpoints = All(answer.APIEndpoints);
  // The ID is that of the first endpoint, not of the configuration. With no endpoints, front()
  // would be undefined behaviour, so the step is skipped and no ID is set here.
  if (!endpoints.empty()) d.SetId(std::to_string(endpoints.front().ID));
  return {};
}

// Covers the whole account, so it takes no configuration and sends an empty request.
Status dataSourceAPIHostnameCoverageRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs&) {
  const auto answer = TRY(Logged(ctx, "getApiHostnameCoverage", Client(meta).GetApiHostnameCoverage(ctx, {})));
  TRY(SetOutput(d, "apiHostnameCoverageDS", answer));
  TRY(SetJson(d, answer));
  for (const auto& entry : All(answer.HostnameCoverage)) {
    // The optional is tested before it is dereferenced, since a hostname may come without a
    // configuration. Later entries overwrite earlier ones: configuration IDs 0, 12 and 34 leave
    // "34". If no entry has a nonzero ID, none is set here.
    if (entry.Configuration && entry.Configuration->ID != 0) d.SetId(std::to_string(entry.Configuration->ID));
  }
  return {};
}

// Like the overlap read below, it asks about one required `hostname`, whose presence DefineRead
// has checked through the row's `request` by the time this runs.
Status dataSourceAPIHostnameCoverageMatchTargetsRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                                     const Inputs& in) {
  CoverageTargets request = TRY(GetRecord<CoverageTargets>(d));
  request.ConfigID = in.config_id;
  request.Version = in.version;
  const auto answer = TRY(
      Logged(ctx, "getAPIHostnameCoverageMatchTargets", Client(meta).GetApiHostnameCoverageMatchTargets(ctx, request)));
  TRY(SetOutput(d, "apiHostnameCoverageMatchTargetsDS", answer));
  TRY(SetJson(d, answer));
  // The hostname is not part of the ID, so reads of two hostnames in the same configuration have
  // the same ID.
  d.SetId(std::to_string(in.config_id));
  return {};
}

// Takes the same steps as the match target read above, with a request and answer of its own. The
// result reaches the state as `json` and `output_text`, no attribute being tied to the answer.
Status dataSourceAPIHostnameCoverageOverlappingRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                                    const Inputs& in) {
  Overlapping request = TRY(GetRecord<Overlapping>(d));
  request.ConfigID = in.config_id;
  request.Version = in.version;
  const auto answer = TRY(
      Logged(ctx, "getApiHostnameCoverageOverlapping", Client(meta).GetApiHostnameCoverageOverlapping(ctx, request)));
  TRY(SetOutput(d, "apiHostnameCoverageoverLappingDS", answer));
  TRY(SetJson(d, answer));
  d.SetId(std::to_string(in.config_id));
  return {};
}

// The table is built on the first call and then lives until the program ends, which the references
// kept by DefineRead depend on. A new row needs its name added to kNames at the same position. In
// a schema, `Only::kToRecord` marks an input read into a request and `Only::kToState` a value
// written from a record; a computed attribute without a Field, such as `json`, has to be set by
// the row's function.
std::span<const ConfigurationRead> Reads() {
  static const ConfigurationRead reads[] = {
      {.name = "orbisk_appsec_configuration",
       .description =
           "The security configurations of the account, or the one that `name` names with its latest, staging and production versions.",
       .log_name = "dataSourceConfiguration",
       .has_config_id = false,
       .schema = {{"name",
                   String().Optional().Description("Name of a specific security information for which to retrieve "
                                                   "information")},
                  {"config_id", Int().Computed().Field(&appsec::Configuration::ID).Description(about::kConfigID)},
                  {"latest_version",
                   Int().Computed().Field(&appsec::Configuration::LatestVersion).Description(about::kLatestVersion)},
                  {"staging_version",
                   Int()
                       .Computed()
                       .Field(&appsec::Configuration::StagingVersion)
                       .Description("Version of the security configuration currently deployed in staging")},
                  {"production_version",
                   Int()
                       .Computed()
                       .Field(&appsec::Configuration::ProductionVersion)
                       .Description("Version of the security configuration currently deployed in production")}},
       .read = dataSourceConfigurationRead},
      {.name = "orbisk_appsec_configuration_version",
       .description =
           "The versions of a security configuration, or the one that `version` names with its status on each network.",
       .log_name = "dataSourceConfigurationVersion",
       // The version's own entry gives `config_id`.
       .schema =
           {{"config_id", ConfigIDRow().RefusesBlank().Field(&appsec::ConfigurationVersion::ConfigID, Only::kToState)},
            {"version", Int()
                            .Optional()
                            .Field(&Versions::ConfigVersion, Only::kToRecord)
                            .Description("Version of the security configuration for which to return information")},
            {"latest_version", Int()
                                   .Computed()
                                   .Field(&appsec::GetConfigurationVersionsResponse::LastCreatedVersion)
                                   .Description(about::kLatestVersion)},
            {"staging_status",
             String().Computed().Field(StagingStatus).Description("Status of the specified version in staging")},
            {"production_status",
             String().Computed().Field(ProductionStatus).Description("Status of the specified version in production")}},
       .read = dataSourceConfigurationVersionRead},
      {.name = "orbisk_appsec_contracts_groups",
       .description =
           "The contracts and groups under which security configurations can be made, with the default pair.",
       .log_name = "dataSourceContractsGroups",
       .has_config_id = false,
       .schema = {{"contractid",
                   String().Optional().Field(&Pairing::ContractID, Only::kToRecord).Description(about::kContractID)},
                  {"groupid", Int().Optional().Field(&Pairing::GroupID, Only::kToRecord).Description(about::kGroupID)},
                  {"json", String().Computed().Description(about::kJson)},
                  {"default_contractid", String()
                                             .Computed()
                                             .Field(&Pairing::ContractID, Only::kToState)
                                             .Description("Default contract ID for the specified contract and group")},
                  {"default_groupid", Int()
                                          .Computed()
                                          .Field(&Pairing::GroupID, Only::kToState)
                                          .Description("Default group ID for the specified contract and group")}},
       .read = dataSourceContractsGroupsRead},
      {.name = "orbisk_appsec_export_configuration",
       .description =
           "One version of a security configuration exported whole, as JSON and as the templates that `search` names.",
       .log_name = "dataSourceExportConfiguration",
       .schema = {{"version", Int()
                                  .Required()
                                  .RefusesBlank()
                                  .Field(&Exporting::Version, {.way = Only::kToRecord, .present = true})
                                  .Description("Version number of the security configuration to be exported")},
                  {"search", ListOf(String()).Optional().Description(
                                 "List of template files indicating resources to be exported for later import")},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceExportConfigurationRead},
      {.name = "orbisk_appsec_failover_hostnames",
       .description = "The failover hostnames of a security configuration.",
       .log_name = "dataSourceFailoverHostnames",
       .schema = {{"hostnames", ListOf(String()).Computed().Field(FailoverNames).Description(about::kHostnames)},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceFailoverHostnamesRead},
      {.name = "orbisk_appsec_match_targets",
       .description =
           "The match targets of a security configuration's latest version, or the one that `match_target_id` names.",
       .log_name = "dataSourceMatchTargets",
       .latest_version = true,
       .schema = {{"match_target_id",
                   Int()
                       .Optional()
                       .Field(&Targets::TargetID, Only::kToRecord)
                       .Description("Unique identifier of a specific match target for which to retrieve information")},
                  {"json", String().Computed().Description("JSON Export representation")}},
       .read = dataSourceMatchTargetsRead},
      {.name = "orbisk_appsec_security_policy",
       .description =
           "The security policies of a security configuration's latest version, or the ID of the one that `security_policy_name` names.",
       .log_name = "dataSourceSecurityPolicy",
       .latest_version = true,
       .schema = {{"security_policy_name", String()
                                               .Optional()
                                               .Field(&appsec::SecurityPolicy::PolicyName, Only::kToState)
                                               .Description("The name to be given to the security policy")},
                  {"security_policy_id",
                   String().Computed().Field(&appsec::SecurityPolicy::PolicyID).Description(about::kPolicyID)},
                  {"security_policy_id_list",
                   ListOf(String()).Computed().Field(PolicyIDs).Description("List of security policy IDs")},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceSecurityPolicyRead},
      {.name = "orbisk_appsec_version_notes",
       .description = "The version notes of a security configuration's latest version.",
       .log_name = "dataSourceVersionNotes",
       .latest_version = true,
       .schema = {{"json", String().Computed().Description("JSON List of Notes")}},
       .read = dataSourceVersionNotesRead},
      {.name = "orbisk_appsec_bypass_network_lists",
       .description =
           "The network lists whose clients bypass a security policy's protections, in a security configuration's latest version.",
       .log_name = "dataSourceBypassNetworkLists",
       .latest_version = true,
       .request = &typeid(Bypassing),
       .schema = {{"security_policy_id", String()
                                             .Required()
                                             .RefusesBlank()
                                             .Field(&Bypassing::PolicyID, {.way = Only::kToRecord, .present = true})
                                             .Description(about::kPolicyID)},
                  {"bypass_network_list",
                   ListOf(String())
                       .Computed()
                       .Field(BypassListIDs)
                       .Description(
                           "Names and unique identifiers of network lists used in the bypass network lists settings")},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceBypassNetworkListsRead},
      {.name = "orbisk_appsec_api_endpoints",
       .description =
           "The API endpoints that a security configuration's latest version protects, or those of one security policy or name.",
       .log_name = "dataSourceAPIEndpoints",
       .latest_version = true,
       .schema =
           {{"security_policy_id",
             String().Optional().Field(&Endpoints::PolicyID, Only::kToRecord).Description(about::kPolicyID)},
            {"api_name",
             String().Optional().Field(&Endpoints::Name, Only::kToRecord).Description("Name of the API endpoint")},
            {"id_list", ListOf(Int()).Computed().Field(EndpointIDs).Description("List of endpoint IDs")},
            {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceAPIEndpointsRead},
      {.name = "orbisk_appsec_hostname_coverage",
       .description = "The account's hostnames and the security configurations and policies that cover them.",
       .log_name = "dataSourceAPIHostnameCoverage",
       .has_config_id = false,
       .schema = {{"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceAPIHostnameCoverageRead},
      {.name = "orbisk_appsec_hostname_coverage_match_targets",
       .description = "The match targets that cover one hostname in a security configuration's latest version.",
       .log_name = "dataSourceAPIHostnameCoverageMatchTargets",
       .latest_version = true,
       .request = &typeid(CoverageTargets),
       .schema = {{"hostname", String()
                                   .Required()
                                   .RefusesBlank()
                                   .Field<CoverageTargets, std::string>(&CoverageTargets::Hostname,
                                                                        {.way = Only::kToRecord, .present = true})
                                   .Description("Hostname for which to return match target information")},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceAPIHostnameCoverageMatchTargetsRead},
      {.name = "orbisk_appsec_hostname_coverage_overlapping",
       .description = "The other security configurations that also cover one hostname of a security configuration.",
       .log_name = "dataSourceAPIHostnameCoverageOverlapping",
       .latest_version = true,
       .request = &typeid(Overlapping),
       .schema = {{"hostname", String()
                                   .Required()
                                   .RefusesBlank()
                                   .Field<Overlapping, std::string>(&Overlapping::Hostname,
                                                                    {.way = Only::kToRecord, .present = true})
                                   .Description("Hostname for which to return coverage overlap information")},
                  {"json", String().Computed().Description(about::kJson)}},
       .read = dataSourceAPIHostnameCoverageOverlappingRead},
  };
  // The span points into the static array, so it stays valid after the return.
  return reads;
}

// Builds the DataSource of one row. The read function holds `row` by reference, not a copy, so the
// row must come from storage that lasts, such as the static table in Reads().
DataSource DefineRead(const ConfigurationRead& row) {
  // A copy, because the shared attributes are added to it and the table's row is const.
  Block schema = row.schema;
  // The shared `config_id` is laid down first and the row's schema added to it, because the
  // version row brings a `config_id` of its own that is tied to a field.
  if (row.has_config_id) schema = Block{{"config_id", ConfigIDRow().RefusesBlank()}}.With(schema);
  return {.schema = schema.With({{"output_text", String().Computed().Description(about::kOutputText)}}),
          .read = [&row](const Context& ctx, ResourceData& d, const Meta& meta) -> Status {
            // Made anew for each read, so no configuration or version carries over from an earlier
            // one.
            Inputs in;
            // Comes first because the version lookup below needs the ID. The rows without the
            // attribute skip it, as there would be nothing in their schema to read.
            if (row.has_config_id)
              in.config_id = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)));
            // Placed ahead of the version lookup, so that a missing field is reported without that
            // lookup being made. The type tells the check which request's fields to look at; a
            // null pointer means that the row asks for no check here.
            if (row.request) TRY(CheckPresentFields(d, *row.request));
            // Looked up on every read of such a row, so the result follows the configuration as
            // new versions are made. A failed lookup ends the read before the row's function runs.
            if (row.latest_version) in.version = TRY(getLatestConfigVersion(ctx, in.config_id, meta));
            return row.read(ctx, d, meta, in);
          },
          .description = std::string(row.description),
          .log = {kLogTag, row.log_name}};
}

// The names of the rows of Reads(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_configuration",
                                       "orbisk_appsec_configuration_version",
                                       "orbisk_appsec_contracts_groups",
                                       "orbisk_appsec_export_configuration",
                                       "orbisk_appsec_failover_hostnames",
                                       "orbisk_appsec_match_targets",
                                       "orbisk_appsec_security_policy",
                                       "orbisk_appsec_version_notes",
                                       "orbisk_appsec_bypass_network_lists",
                                       "orbisk_appsec_api_endpoints",
                                       "orbisk_appsec_hostname_coverage",
                                       "orbisk_appsec_hostname_coverage_match_targets",
                                       "orbisk_appsec_hostname_coverage_overlapping"};

}  // namespace

// `constinit` makes the compiler reject this listing unless it can be initialised before any code
// runs, so other globals can use it whatever the order of start-up. The rows themselves, which
// hold strings and schemas, are built later, when Reads() is first called.
constinit const tf::Listing<tf::DataSourceType> kConfigurationDataSources =
    plugin::kNamedFamily<kNames, Reads, DefineRead>;

}  // namespace orbisk::appsec_provider
