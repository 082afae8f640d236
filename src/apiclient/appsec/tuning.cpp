#include "apiclient/appsec/tuning.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kStandard = "standardException=true";

constexpr api::Op kGetTuningRecommendations = Get(
    "GetTuningRecommendations", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations", kStandard);
constexpr api::Op kGetAttackGroupRecommendations =
    Get("GetAttackGroupRecommendations",
        "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/attack-groups/{}", kStandard);
constexpr api::Op kGetRuleRecommendations =
    Get("GetRuleRecommendations", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/rules/{}",
        kStandard);

// The type travels even when it is empty.
template <class Request>
api::Args Recommended(const Request& request, std::vector<std::string> path) {
  return {.checked = request, .path = std::move(path), .query = {{"type", request.RulesetType}}};
}

}  // namespace

Result<GetTuningRecommendationsResponse> Client::GetTuningRecommendations(
    const Context& ctx, const GetTuningRecommendationsRequest& request) const {
  return Call<GetTuningRecommendationsResponse>(ctx, kGetTuningRecommendations,
                                                Recommended(request, InPolicy(request)));
}

Result<GetAttackGroupRecommendationsResponse> Client::GetAttackGroupRecommendations(
    const Context& ctx, const GetAttackGroupRecommendationsRequest& request) const {
  return Call<GetAttackGroupRecommendationsResponse>(
      ctx, kGetAttackGroupRecommendations,
      Recommended(request, api::Values(request.ConfigID, request.Version, request.PolicyID, request.Group)));
}

Result<GetRuleRecommendationsResponse> Client::GetRuleRecommendations(
    const Context& ctx, const GetRuleRecommendationsRequest& request) const {
  return Call<GetRuleRecommendationsResponse>(
      ctx, kGetRuleRecommendations,
      Recommended(request, api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID)));
}

}  // namespace orbisk::appsec
