// orbisk_appsec_rate_policy_actions and orbisk_appsec_reputation_profile_actions: what a policy does with the rate
// policies or the reputation profiles of a configuration's latest version, all of them or the one a filter names.
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

struct Inputs {
  int config_id = 0;
  int version = 0;
  std::string policy;
  int64_t filter = 0;  // 0 for every entry.
};

Result<Inputs> Read(const Context& ctx, const ResourceData& d, const Meta& meta, std::string_view filter) {
  Inputs in{.config_id = static_cast<int>(TRY(GetIntValue("config_id", d)))};
  in.version = TRY(getLatestConfigVersion(ctx, in.config_id, meta));
  in.policy = TRY(GetStringValue("security_policy_id", d));
  in.filter = TRY(OrZero(GetIntValue(filter, d)));
  return in;
}

// INTENDED: the ID is the last listed rate policy's number, and a list without entries sets none.
Status dataSourceRatePolicyActionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Inputs in = TRY(Read(ctx, d, meta, "rate_policy_id"));
  const auto answer = TRY(Logged(
      ctx, "getRatePolicyActions",
      Client(meta).GetRatePolicyActions(
          ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy, .RatePolicyID = in.filter})));
  for (const auto& entry : answer.RatePolicyActions) d.SetId(std::to_string(entry.ID));
  return SetAttrs(d, {{"output_text", RenderTemplates("ratePolicyActions", answer)}});
}

// `action` is the first listed profile's, and stays unset without one.
Status dataSourceReputationProfileActionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Inputs in = TRY(Read(ctx, d, meta, "reputation_profile_id"));
  const auto answer = TRY(Logged(
      ctx, "getReputationProfileActions",
      Client(meta).GetReputationProfileActions(
          ctx,
          {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy, .ReputationProfileID = in.filter})));
  TRY(SetAttrs(d,
               {{"output_text", RenderTemplates("reputationProfilesActions", answer)}, {"json", TRY(Encode(answer))}}));
  if (!answer.ReputationProfiles.empty()) TRY(SetAttrs(d, {{"action", answer.ReputationProfiles.front().Action}}));
  d.SetId(std::to_string(in.config_id));
  return {};
}

Attribute Text(std::string description) { return String().Computed().Description(std::move(description)); }

Block Ids(std::string_view filter, std::string what) {
  return {{"config_id", Int().Required().Description("Unique identifier of the security configuration")},
          {"security_policy_id", String().Required().Description("Unique identifier of the security policy")},
          {std::string(filter), Int().Optional().Description("Unique identifier of a specific " + what +
                                                             " for which to retrieve information")}};
}

DataSource dataSourceRatePolicyActions() {
  return {
      .schema = Ids("rate_policy_id", "rate policy").With({{"output_text", Text("Text representation")}}),
      .read = dataSourceRatePolicyActionsRead,
      .description =
          "The actions that a security policy takes for its rate policies, or for the one that `rate_policy_id` names.",
      .log = {kLogTag, "dataSourceRatePolicyActions"},
  };
}

DataSource dataSourceReputationProfileActions() {
  return {
      .schema = Ids("reputation_profile_id", "reputation profile")
                    .With({{"action", Text("Action to be taken when the specified reputation profile is triggered")},
                           {"json", Text("JSON representation")},
                           {"output_text", Text("Text representation")}}),
      .read = dataSourceReputationProfileActionsRead,
      .description =
          "The actions that a security policy takes for its reputation profiles, or for the one that `reputation_profile_id` names.",
      .log = {kLogTag, "dataSourceReputationProfileActions"},
  };
}

}  // namespace

namespace {

constexpr tf::Listed<tf::DataSourceType> kTypes[] = {
    {"orbisk_appsec_rate_policy_actions", plugin::Built<dataSourceRatePolicyActions>},
    {"orbisk_appsec_reputation_profile_actions", plugin::Built<dataSourceReputationProfileActions>},
};

}  // namespace

constinit const tf::Listing<tf::DataSourceType> kObjectActionDataSources = kTypes;

}  // namespace orbisk::appsec_provider
