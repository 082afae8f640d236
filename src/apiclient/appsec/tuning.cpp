#include "apiclient/appsec/tuning.h"

#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

// The type travels even when it is empty.
api::Url Recommended(api::Url url, const RulesetType& type) {
  return url.Query("standardException", "true").Query("type", type);
}

}  // namespace

Result<GetTuningRecommendationsResponse> Client::GetTuningRecommendations(
    const Context& ctx, const GetTuningRecommendationsRequest& request) const {
  return Call<GetTuningRecommendationsResponse>(
      ctx, Operation("GetTuningRecommendations")
               .Check(request)
               .Get(Recommended(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations",
                                     request.ConfigID, request.Version, request.PolicyID),
                                request.RulesetType)));
}

Result<GetAttackGroupRecommendationsResponse> Client::GetAttackGroupRecommendations(
    const Context& ctx, const GetAttackGroupRecommendationsRequest& request) const {
  return Call<GetAttackGroupRecommendationsResponse>(
      ctx, Operation("GetAttackGroupRecommendations")
               .Check(request)
               .Get(Recommended(
                   Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/attack-groups/{}",
                        request.ConfigID, request.Version, request.PolicyID, request.Group),
                   request.RulesetType)));
}

Result<GetRuleRecommendationsResponse> Client::GetRuleRecommendations(
    const Context& ctx, const GetRuleRecommendationsRequest& request) const {
  return Call<GetRuleRecommendationsResponse>(
      ctx, Operation("GetRuleRecommendations")
               .Check(request)
               .Get(Recommended(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/rules/{}",
                                     request.ConfigID, request.Version, request.PolicyID, request.RuleID),
                                request.RulesetType)));
}

}  // namespace orbisk::appsec
