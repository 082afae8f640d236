// The data sources that read a version's rate policies, reputation profiles and malware content types, and a
// policy's malware policy actions, penalty box, reputation analysis and slow POST settings. A filter that is absent
// or 0 keeps every entry; one that matches nothing gives an empty list.
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/setting_reads.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

Result<Shown> dataSourceRatePoliciesRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                         const SettingReadInputs& in) {
  auto request = d.Record<appsec::GetRatePoliciesRequest>();
  request.ConfigID = in.config_id;
  request.ConfigVersion = in.version;
  const auto answer = TRY(Logged(ctx, "getRatePolicies", Client(meta).GetRatePolicies(ctx, request)));
  return Show("ratePolicies", answer);
}

Result<Shown> dataSourceReputationProfilesRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                               const SettingReadInputs& in) {
  auto request = d.Record<appsec::GetReputationProfilesRequest>();
  request.ConfigID = in.config_id;
  request.ConfigVersion = in.version;
  const auto answer = TRY(Logged(ctx, "getReputationProfiles", Client(meta).GetReputationProfiles(ctx, request)));
  return Show("reputationProfilesDS", answer);
}

Result<Shown> dataSourceMalwareContentTypesRead(const Context& ctx, ResourceData&, const Meta& meta,
                                                const SettingReadInputs& in) {
  const auto answer =
      TRY(Logged(ctx, "getMalwareContentTypes",
                 Client(meta).GetMalwareContentTypes(ctx, {.ConfigID = in.config_id, .Version = in.version})));
  return Show("malwareContentTypesDS", answer);
}

Result<Shown> dataSourceMalwarePolicyActionsRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                                 const SettingReadInputs& in) {
  auto request = d.Record<appsec::GetMalwarePolicyActionsRequest>();
  request.ConfigID = in.config_id;
  request.Version = in.version;
  request.PolicyID = in.policy;
  const auto answer = TRY(Logged(ctx, "getMalwarePolicyActions", Client(meta).GetMalwarePolicyActions(ctx, request)));
  return Shown{.output_text = RenderTemplates("malwarePolicyActions", answer)};
}

Result<Shown> dataSourcePenaltyBoxRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                       const SettingReadInputs& in) {
  const auto answer = TRY(Logged(
      ctx, "getPenaltyBox",
      Client(meta).GetPenaltyBox(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(d.SetRecord(answer));
  return Shown{.output_text = RenderTemplates("penaltyBoxDS", answer)};
}

Result<Shown> dataSourceReputationAnalysisRead(const Context& ctx, ResourceData&, const Meta& meta,
                                               const SettingReadInputs& in) {
  const auto answer = TRY(Logged(ctx, "getReputationAnalysis",
                                 Client(meta).GetReputationAnalysis(
                                     ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  return Show("reputationAnalysisDS", answer);
}

Result<Shown> dataSourceSlowPostProtectionSettingsRead(const Context& ctx, ResourceData&, const Meta& meta,
                                                       const SettingReadInputs& in) {
  const auto answer = TRY(Logged(ctx, "getSlowPostProtectionSettings",
                                 Client(meta).GetSlowPostProtectionSettings(
                                     ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  return Show("slowPostDS", answer);
}

template <class Request>
Attribute Filter(std::string what, int64_t Request::* field) {
  return Int()
      .Optional()
      .Field(field, Only::kToRecord)
      .Description("Unique identifier of a specific " + what + " for which to retrieve information");
}

std::span<const SettingRead> Reads() {
  static const SettingRead reads[] = {
      {.name = "orbisk_appsec_rate_policies",
       .what = "The rate policies",
       .log = "dataSourceRatePolicies",
       .schema = {{"rate_policy_id", Filter("rate policy", &appsec::GetRatePoliciesRequest::RatePolicyID)}},
       .read = dataSourceRatePoliciesRead},
      {.name = "orbisk_appsec_reputation_profiles",
       .what = "The reputation profiles",
       .log = "dataSourceReputationProfiles",
       .schema = {{"reputation_profile_id",
                   Filter("reputation profile", &appsec::GetReputationProfilesRequest::ReputationProfileId)}},
       .read = dataSourceReputationProfilesRead},
      {.name = "orbisk_appsec_malware_content_types",
       .what = "The malware content types",
       .log = "dataSourceMalwareContentTypes",
       .read = dataSourceMalwareContentTypesRead},
      {.name = "orbisk_appsec_malware_policy_actions",
       .what = "The malware policy actions",
       .log = "dataSourceMalwarePolicyActions",
       .policy = SettingRead::kRequiredPolicy,
       .has_json = false,
       .schema = {{"malware_policy_id",
                   Filter("malware policy", &appsec::GetMalwarePolicyActionsRequest::MalwarePolicyID)}},
       .read = dataSourceMalwarePolicyActionsRead},
      {.name = "orbisk_appsec_penalty_box",
       .what = "The penalty box setting",
       .log = "dataSourcePenaltyBox",
       .policy = SettingRead::kRequiredPolicy,
       .has_json = false,
       .schema = {{"action", String()
                                 .Computed()
                                 .Field(&appsec::GetPenaltyBoxResponse::Action, Only::kToState)
                                 .Description("Penalty Box action")},
                  {"enabled", Bool()
                                  .Computed()
                                  .Field(&appsec::GetPenaltyBoxResponse::PenaltyBoxProtection, Only::kToState)
                                  .Description("Penalty Box enabled")}},
       .read = dataSourcePenaltyBoxRead},
      {.name = "orbisk_appsec_reputation_profile_analysis",
       .what = "The reputation analysis settings",
       .log = "dataSourceReputationAnalysis",
       .policy = SettingRead::kRequiredPolicy,
       .read = dataSourceReputationAnalysisRead},
      {.name = "orbisk_appsec_slow_post",
       .what = "The slow POST protection settings",
       .log = "dataSourceSlowPostProtectionSettings",
       .policy = SettingRead::kRequiredPolicy,
       .read = dataSourceSlowPostProtectionSettingsRead},
  };
  return reads;
}

// The names of the rows of Reads(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_rate_policies",
                                       "orbisk_appsec_reputation_profiles",
                                       "orbisk_appsec_malware_content_types",
                                       "orbisk_appsec_malware_policy_actions",
                                       "orbisk_appsec_penalty_box",
                                       "orbisk_appsec_reputation_profile_analysis",
                                       "orbisk_appsec_slow_post"};

}  // namespace

constinit const tf::Listing<tf::DataSourceType> kPolicyObjectDataSources =
    plugin::kNamedFamily<kNames, Reads, DefineSettingRead>;

}  // namespace orbisk::appsec_provider
