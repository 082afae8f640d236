// orbisk_appsec_rate_policy_actions and orbisk_appsec_reputation_profile_actions: what a policy does with the rate
// policies or the reputation profiles of a configuration's latest version, all of them or the one a filter names.
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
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

// The request with the filter that its row gives, 0 for every entry, and the configuration, its latest version and
// the policy, read in that order.
template <class Request>
Result<Request> Read(const Context& ctx, const ResourceData& d, const Meta& meta) {
  auto request = d.Record<Request>();
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  request.ConfigID = config_id;
  request.Version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  request.PolicyID = TRY(GetStringValue("security_policy_id", d));
  return request;
}

// INTENDED: the ID is the last listed rate policy's number, and a list without entries sets none.
Status dataSourceRatePolicyActionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto request = TRY(Read<appsec::GetRatePolicyActionsRequest>(ctx, d, meta));
  const auto answer = TRY(Logged(ctx, "getRatePolicyActions", Client(meta).GetRatePolicyActions(ctx, request)));
  for (const auto& entry : answer.RatePolicyActions) d.SetId(std::to_string(entry.ID));
  return SetAttrs(d, {{"output_text", RenderTemplates("ratePolicyActions", answer)}});
}

// `action` is the first listed profile's, and stays unset without one.
Status dataSourceReputationProfileActionsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto request = TRY(Read<appsec::GetReputationProfileActionsRequest>(ctx, d, meta));
  const auto answer =
      TRY(Logged(ctx, "getReputationProfileActions", Client(meta).GetReputationProfileActions(ctx, request)));
  TRY(SetAttrs(d,
               {{"output_text", RenderTemplates("reputationProfilesActions", answer)}, {"json", TRY(Encode(answer))}}));
  if (!answer.ReputationProfiles.empty()) TRY(d.SetRecord(answer.ReputationProfiles.front()));
  d.SetId(std::to_string(request.ConfigID));
  return {};
}

Attribute Text(std::string description) { return String().Computed().Description(std::move(description)); }

template <class Request>
Block Ids(std::string_view filter, std::string what, int64_t Request::* field) {
  return {{"config_id", ConfigIDRow()},
          {"security_policy_id", PolicyIDRow()},
          {std::string(filter),
           Int()
               .Optional()
               .Field(field, Only::kToRecord)
               .Description("Unique identifier of a specific " + what + " for which to retrieve information")}};
}

DataSource dataSourceRatePolicyActions() {
  return {
      .schema = Ids("rate_policy_id", "rate policy", &appsec::GetRatePolicyActionsRequest::RatePolicyID)
                    .With({{"output_text", Text(about::kOutputText)}}),
      .read = dataSourceRatePolicyActionsRead,
      .description =
          "The actions that a security policy takes for its rate policies, or for the one that `rate_policy_id` names.",
      .log = {kLogTag, "dataSourceRatePolicyActions"},
  };
}

DataSource dataSourceReputationProfileActions() {
  return {
      .schema = Ids("reputation_profile_id", "reputation profile",
                    &appsec::GetReputationProfileActionsRequest::ReputationProfileID)
                    .With({{"action", Text("Action to be taken when the specified reputation profile is triggered")
                                          .Field(&appsec::ReputationProfileAction::Action, Only::kToState)},
                           {"json", Text(about::kJson)},
                           {"output_text", Text(about::kOutputText)}}),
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
