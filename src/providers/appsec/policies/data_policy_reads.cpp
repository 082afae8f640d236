// The data sources that read a version's rate policies, reputation profiles and malware content types, and a
// policy's malware policy actions, penalty box, reputation analysis and slow POST settings. A filter that is absent
// or 0 keeps every entry; one that matches nothing gives an empty list.
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "core/setters.h"
#include "providers/appsec/common/inputs.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/setting_reads.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

template <class T>
Status SetOutputs(ResourceData& d, std::string_view key, const T& answer, bool json = true) {
  TRY(SetAttrs(d, {{"output_text", RenderTemplates(key, answer)}}));
  if (!json) return {};
  return SetAttrs(d, {{"json", TRY(Encode(answer))}});
}

Status dataSourceRatePoliciesRead(const Context& ctx, ResourceData& d, const Meta& meta, const SettingInputs& in) {
  const int64_t filter = TRY(OptionalInt("rate_policy_id", d));
  const auto answer =
      TRY(Logged(ctx, "getRatePolicies",
                 Client(meta).GetRatePolicies(
                     ctx, {.ConfigID = in.config_id, .ConfigVersion = in.version, .RatePolicyID = filter})));
  return SetOutputs(d, "ratePolicies", answer);
}

Status dataSourceReputationProfilesRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                        const SettingInputs& in) {
  const int64_t filter = TRY(OptionalInt("reputation_profile_id", d));
  const auto answer =
      TRY(Logged(ctx, "getReputationProfiles",
                 Client(meta).GetReputationProfiles(
                     ctx, {.ConfigID = in.config_id, .ConfigVersion = in.version, .ReputationProfileId = filter})));
  return SetOutputs(d, "reputationProfilesDS", answer);
}

Status dataSourceMalwareContentTypesRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                         const SettingInputs& in) {
  const auto answer =
      TRY(Logged(ctx, "getMalwareContentTypes",
                 Client(meta).GetMalwareContentTypes(ctx, {.ConfigID = in.config_id, .Version = in.version})));
  return SetOutputs(d, "malwareContentTypesDS", answer);
}

Status dataSourceMalwarePolicyActionsRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                          const SettingInputs& in) {
  const int64_t filter = TRY(OptionalInt("malware_policy_id", d));
  const auto answer = TRY(Logged(
      ctx, "getMalwarePolicyActions",
      Client(meta).GetMalwarePolicyActions(
          ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy, .MalwarePolicyID = filter})));
  return SetOutputs(d, "malwarePolicyActions", answer, false);
}

Status dataSourcePenaltyBoxRead(const Context& ctx, ResourceData& d, const Meta& meta, const SettingInputs& in) {
  const auto answer = TRY(Logged(
      ctx, "getPenaltyBox",
      Client(meta).GetPenaltyBox(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(SetOutputs(d, "penaltyBoxDS", answer, false));
  return SetAttrs(d, {{"action", answer.Action}, {"enabled", answer.PenaltyBoxProtection}});
}

Status dataSourceReputationAnalysisRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                        const SettingInputs& in) {
  const auto answer = TRY(Logged(ctx, "getReputationAnalysis",
                                 Client(meta).GetReputationAnalysis(
                                     ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  return SetOutputs(d, "reputationAnalysisDS", answer);
}

Status dataSourceSlowPostProtectionSettingsRead(const Context& ctx, ResourceData& d, const Meta& meta,
                                                const SettingInputs& in) {
  const auto answer = TRY(Logged(ctx, "getSlowPostProtectionSettings",
                                 Client(meta).GetSlowPostProtectionSettings(
                                     ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  return SetOutputs(d, "slowPostDS", answer);
}

Attribute Filter(std::string what) {
  return Int().Optional().Description("Unique identifier of a specific " + what + " for which to retrieve information");
}

std::span<const SettingRead> Reads() {
  static const SettingRead reads[] = {
      {.name = "orbisk_appsec_rate_policies",
       .log_name = "dataSourceRatePolicies",
       .policy = SettingRead::kNoPolicy,
       .schema = {{"rate_policy_id", Filter("rate policy")}},
       .read = dataSourceRatePoliciesRead},
      {.name = "orbisk_appsec_reputation_profiles",
       .log_name = "dataSourceReputationProfiles",
       .policy = SettingRead::kNoPolicy,
       .schema = {{"reputation_profile_id", Filter("reputation profile")}},
       .read = dataSourceReputationProfilesRead},
      {.name = "orbisk_appsec_malware_content_types",
       .log_name = "dataSourceMalwareContentTypes",
       .policy = SettingRead::kNoPolicy,
       .read = dataSourceMalwareContentTypesRead},
      {.name = "orbisk_appsec_malware_policy_actions",
       .log_name = "dataSourceMalwarePolicyActions",
       .schema = {{"malware_policy_id", Filter("malware policy")}},
       .json = false,
       .read = dataSourceMalwarePolicyActionsRead},
      {.name = "orbisk_appsec_penalty_box",
       .log_name = "dataSourcePenaltyBox",
       .schema = {{"action", String().Computed().Description("Penalty Box action")},
                  {"enabled", Bool().Computed().Description("Penalty Box enabled")}},
       .json = false,
       .read = dataSourcePenaltyBoxRead},
      {.name = "orbisk_appsec_reputation_profile_analysis",
       .log_name = "dataSourceReputationAnalysis",
       .read = dataSourceReputationAnalysisRead},
      {.name = "orbisk_appsec_slow_post",
       .log_name = "dataSourceSlowPostProtectionSettings",
       .read = dataSourceSlowPostProtectionSettingsRead},
  };
  return reads;
}

}  // namespace

std::vector<tf::Entry<tf::DataSourceType>> NewPolicyObjectDataSources() {
  return RegisterFamily(Reads(), DefineSettingRead);
}

}  // namespace orbisk::appsec_provider
