// orbisk_appsec_selectable_hostnames, orbisk_appsec_selected_hostnames and orbisk_appsec_vantel_selected_hostnames:
// which hostnames a configuration may protect, which it protects, and those of one policy of the entry-level product.
#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/match_target.h"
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

// Encoding can fail, so callers wrap the call in TRY and write the attribute once they have a
// value.
Result<tf::Value> JsonOf(record::Ref value) { return tf::Value(TRY(Encode(value))); }

using Selectable = appsec::GetSelectableHostnamesRequest;
using Selecting = appsec::GetSelectedHostnamesRequest;
using Selected = appsec::GetSelectedHostnamesResponse;
using VantelPlace = appsec::GetVantelSelectedHostnamesRequest;

// Field function for two schemas: it fills `hostnames` in the selected hostnames source and
// `selected_hosts` in the policy one, each time that a selected hostnames answer is set as a
// record.
tf::Value Names(const Selected& selected) {
  std::vector<std::string> hostnames;
  for (const auto& host : selected.HostnameList) hostnames.push_back(host.Hostname);
  return tf::Value(hostnames);
}

// Works in one of two ways: by configuration, at its latest version, or by contract and group. The
// schema makes all three inputs optional, so the check that enough was given is made here, before
// any request.
Status dataSourceSelectableHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  Selectable request = d.Record<Selectable>();
  // Zero stands for no configuration given. Contract and group are then both needed: a contract
  // with group 0 is refused just like a missing contract.
  if (request.ConfigID == 0) {
    // INTENDED: the text keeps its typo.
    if (request.ContractID.empty() || request.GroupID == 0)
      return Error("either config_id or both contractid and groupdid must be supplied");
  } else {
    // A version has meaning only within a configuration, so the lookup belongs to this branch; a
    // request by contract and group goes out without one being set.
    request.Version = TRY(getLatestConfigVersion(ctx, request.ConfigID, meta));
  }
  const auto answer = TRY(Logged(ctx, "getSelectableHostnames", Client(meta).GetSelectableHostnames(ctx, request)));
  // Holds the full answer; the two filters below narrow `hostnames` and nothing else.
  TRY(SetAttrs(d, {{"hostnames_json", TRY(JsonOf(answer))}}));
  // A filter set to false is given too, so the filters are read from the configuration as written.
  const tf::Value& staging = d.GetRawConfig()["active_in_staging"];
  const tf::Value& production = d.GetRawConfig()["active_in_production"];
  // Writing either filter turns filtering on, even with the value false, which is why this tests
  // for null and not for true.
  const bool filtered = !staging.IsNull() || !production.IsNull();
  std::vector<std::string> hostnames;
  for (const auto& host : answer.AvailableSet) {
    // Both flags must agree with the filters. With staging true and production false, a host
    // active in staging alone is kept, while one active on both networks is dropped.
    if (!filtered || (host.ActiveInStaging == staging.Bool() && host.ActiveInProduction == production.Bool())) {
      hostnames.push_back(host.Hostname);
    }
  }
  // `hostnames` is set by hand, since a field function would see the answer but not the filters.
  // `output_text` is rendered from the unfiltered answer.
  TRY(SetAttrs(d, {{"hostnames", hostnames}, {"output_text", RenderTemplates("selectableHostsDS", answer)}}));
  d.SetId(std::to_string(answer.ConfigID));
  return {};
}

// The configuration ID has to be read first, as the version lookup needs it, and the version has
// to be in the request before the hostnames are asked for.
Status dataSourceSelectedHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  Selecting request = TRY(GetRecord<Selecting>(d));
  request.Version = TRY(getLatestConfigVersion(ctx, request.ConfigID, meta));
  const auto answer = TRY(Logged(ctx, "getSelectedHostnames", Client(meta).GetSelectedHostnames(ctx, request)));
  TRY(SetAttrs(d, {{"hostnames_json", TRY(JsonOf(answer))}}));
  // Fills `hostnames` by way of Names.
  TRY(d.SetRecord(answer));
  // Writes `config_id` back to the state: its field has no direction set, so it is read into the
  // request and written from it.
  TRY(d.SetRecord(request));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("selectedHostsDS", answer)}}));
  d.SetId(std::to_string(request.ConfigID));
  return {};
}

// A configuration of the full product has selected hostnames and match targets in place of the policy's lists.
Status FullProductHostnames(const Context& ctx, ResourceData& d, const Meta& meta, int config_id, int version) {
  // Built from the arguments and not from `d`, because this source's schema ties its inputs to
  // VantelPlace and not to this request.
  Selecting request;
  request.ConfigID = config_id;
  request.Version = version;
  const auto selected = TRY(Logged(ctx, "getSelectedHostnames", Client(meta).GetSelectedHostnames(ctx, request)));
  // Fills `selected_hosts` by way of Names. `protected_hosts`, `evaluated_hosts` and `json` are
  // not written on this path.
  TRY(d.SetRecord(selected));
  const auto targets = TRY(Logged(
      ctx, "getMatchTargets", Client(meta).GetMatchTargets(ctx, {.ConfigID = config_id, .ConfigVersion = version})));
  // The whole answer is encoded for `match_targets`, while the rows below keep just the target ID,
  // policy ID and type for the text. Logged puts an encoding failure under the name of the
  // request.
  const tf::Value json = TRY(Logged(ctx, "getMatchTargets", JsonOf(targets)));
  std::vector<MatchTargetOutputText> rows;
  // Website targets come before API targets, and the word in each row tells them apart once they
  // share one list.
  for (const auto& t : targets.MatchTargets.WebsiteTargets)
    rows.push_back({t.TargetID, t.SecurityPolicy.PolicyID, "Website"});
  for (const auto& t : targets.MatchTargets.APITargets) rows.push_back({t.TargetID, t.SecurityPolicy.PolicyID, "API"});
  return SetAttrs(d, {{"match_targets", json}, {"output_text", RenderTemplates("matchTargetDS", rows)}});
}

// Reads the lists of one policy. It writes `protected_hosts`, `evaluated_hosts`, `json` and
// `output_text`, and leaves `selected_hosts` and `match_targets` to the other path.
Status VantelHostnames(const Context& ctx, ResourceData& d, const Meta& meta, const VantelPlace& place) {
  const auto answer =
      TRY(Logged(ctx, "getVantelSelectedHostnames", Client(meta).GetVantelSelectedHostnames(ctx, place)));
  // Fills both host sets, whose fields are members of this answer.
  TRY(d.SetRecord(answer));
  TRY(SetAttrs(d, {{"json", TRY(JsonOf(answer))}}));
  const std::string& policy = place.SecurityPolicyID;
  std::vector<vantelSelectedHostnamesOutputText> rows;
  // Gives one row for each host and list: two protected hosts and one evaluated host make three
  // rows, and a host in both lists appears twice, with a different last column.
  for (const auto& host : answer.ProtectedHosts) rows.push_back({policy, host, "protected"});
  for (const auto& host : answer.EvaluatedHosts) rows.push_back({policy, host, "evaluated"});
  return SetAttrs(d, {{"output_text", RenderTemplates("VantelSelectedHostsDS", rows)}});
}

// Finds the latest version, then the configuration's product, and hands over to the function for
// that product. Both functions write `output_text`, so it is filled whichever one runs.
Status dataSourceVantelSelectedHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // Read on its own, ahead of the record, because the version lookup needs it before the policy is
  // checked.
  const auto config_id = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)));
  const int version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  VantelPlace place = TRY(GetRecord<VantelPlace>(d));  // The policy is asked for once the version is known.
  // No attribute supplies the version, so it is added to the record by hand.
  place.Version = version;
  // Fetched for its TargetProduct, which decides the path below.
  const auto configuration =
      TRY(Logged(ctx, "getConfiguration", Client(meta).GetConfiguration(ctx, {.ConfigID = config_id})));
  // An exact comparison: any other value, an empty one included, takes the policy path.
  if (configuration.TargetProduct == "QDX") {
    TRY(FullProductHostnames(ctx, d, meta, config_id, version));
  } else {
    TRY(VantelHostnames(ctx, d, meta, place));
  }
  // Joins configuration and policy on both paths, such as "12:abc" for configuration 12 and policy
  // abc, although the full product path asks for nothing by policy.
  d.SetId(std::to_string(config_id) + ":" + place.SecurityPolicyID);
  return {};
}

// `config_id` conflicts with `contractid` and `groupid`, but those two don't conflict with each
// other, since they are needed together. The outputs have no Field, so the read function has to
// set each of them itself.
DataSource dataSourceSelectableHostnames() {
  return {
      .schema =
          {
              {"config_id", Int()
                                .Optional()
                                .ConflictsWith({"contractid", "groupid"})
                                .Field(&Selectable::ConfigID, Only::kToRecord)
                                .Description(about::kConfigID)},
              {"contractid", String()
                                 .Optional()
                                 .ConflictsWith({"config_id"})
                                 .Field(&Selectable::ContractID, Only::kToRecord)
                                 .Description(about::kContractID)},
              {"groupid", Int()
                              .Optional()
                              .ConflictsWith({"config_id"})
                              .Field(&Selectable::GroupID, Only::kToRecord)
                              .Description(about::kGroupID)},
              {"active_in_staging",
               Bool().Optional().Description("Whether to return names of hosts selected in staging")},
              {"active_in_production",
               Bool().Optional().Description("Whether to return names of hosts selected in production")},
              {"hostnames", ListOf(String()).Computed().Description(about::kHostnames)},
              {"hostnames_json", String().Computed().Description("JSON representation of hostnames")},
              {"output_text", String().Computed().Description("Text representation of hostnames")},
          },
      .read = dataSourceSelectableHostnamesRead,
      .description = "The hostnames that a security configuration, or a contract and group, can protect.",
      .log = {kLogTag, "dataSourceSelectableHostnames"},
  };
}

// `config_id` is marked present and refuses a blank, so the read needs no branch for a missing
// configuration as the selectable source does.
DataSource dataSourceSelectedHostnames() {
  return {
      .schema =
          {
              {"config_id", Int()
                                .Required()
                                .RefusesBlank()
                                .Field<Selecting, int>(&Selecting::ConfigID, {.present = true})  // Not its base's.
                                .Description(about::kConfigID)},
              {"hostnames", ListOf(String()).Computed().Field(Names).Description(about::kHostnames)},
              {"hostnames_json", String().Computed().Description("JSON List of hostnames")},
              {"output_text", String().Computed().Description(about::kOutputText)},
          },
      .read = dataSourceSelectedHostnamesRead,
      .description = "The hostnames that a security configuration's latest version protects.",
      .log = {kLogTag, "dataSourceSelectedHostnames"},
  };
}

// One schema serves both products, so some outputs stay unwritten in any one read. The
// `read_first` text goes with the order in the read function, where the version is looked up
// before the policy is read; change the two together.
DataSource dataSourceVantelSelectedHostnames() {
  return {
      .schema =
          {
              {"config_id", Int()
                                .Required()
                                .RefusesBlank()
                                .Field(&VantelPlace::ConfigID, Only::kToRecord)
                                .Description(about::kConfigID)},
              // Read once the version is known, and so checked after a read.
              {"security_policy_id",
               PolicyIDRow().Field(
                   &VantelPlace::SecurityPolicyID,
                   {.way = Only::kToRecord, .present = true, .read_first = "the configuration's latest version"})},
              {"protected_hosts", SetOf(String())
                                      .Computed()
                                      .Field(&appsec::GetVantelSelectedHostnamesResponse::ProtectedHosts)
                                      .Description("JSON List of protected hostnames")},
              {"evaluated_hosts", SetOf(String())
                                      .Computed()
                                      .Field(&appsec::GetVantelSelectedHostnamesResponse::EvaluatedHosts)
                                      .Description("JSON List of evaluated hostnames")},
              {"selected_hosts", SetOf(String()).Computed().Field(Names).Description(
                                     "JSON List of selected hostnames (for non-VANTEL accounts)")},
              {"match_targets", String().Computed().Description("Match target information (for non-VANTEL accounts)")},
              {"json", String().Computed().Description(about::kJson)},
              {"output_text", String().Computed().Description(about::kOutputText)},
          },
      .read = dataSourceVantelSelectedHostnamesRead,
      .description =
          "The hostnames that a security configuration's latest version protects, and those that it only evaluates.",
      .log = {kLogTag, "dataSourceVantelSelectedHostnames"},
  };
}

}  // namespace

namespace {

// Ties each public name to the function that builds its source. A new source in this file has to
// be added here to be listed.
constexpr tf::Listed<tf::DataSourceType> kTypes[] = {
    {"orbisk_appsec_selectable_hostnames", plugin::Built<dataSourceSelectableHostnames>},
    {"orbisk_appsec_selected_hostnames", plugin::Built<dataSourceSelectedHostnames>},
    {"orbisk_appsec_vantel_selected_hostnames", plugin::Built<dataSourceVantelSelectedHostnames>},
};

}  // namespace

// Initialised before any code runs, from a table that is itself constant, so it doesn't depend on
// the order in which other globals start.
constinit const tf::Listing<tf::DataSourceType> kHostnameDataSources = kTypes;

}  // namespace orbisk::appsec_provider
