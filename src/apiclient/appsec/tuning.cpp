#include "apiclient/appsec/tuning.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kStandard = "standardException=true";

// The type travels even when it is empty.
template <class Request>
std::vector<std::pair<std::string, std::string>> ByType(const Request& request) {
  return {{"type", request.RulesetType}};
}

constexpr api::Operation<GetTuningRecommendationsRequest, GetTuningRecommendationsResponse> kGetTuningRecommendations{
    .op = Get("GetTuningRecommendations", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations",
              kStandard),
    .path = InPolicy,
    .query = ByType};
constexpr api::Operation<GetAttackGroupRecommendationsRequest, GetAttackGroupRecommendationsResponse>
    kGetAttackGroupRecommendations{
        .op = Get("GetAttackGroupRecommendations",
                  "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/attack-groups/{}", kStandard),
        .path = InGroup,
        .query = ByType};
constexpr api::Operation<GetRuleRecommendationsRequest, GetRuleRecommendationsResponse> kGetRuleRecommendations{
    .op = Get("GetRuleRecommendations",
              "/appsec/v1/configs/{}/versions/{}/security-policies/{}/recommendations/rules/{}", kStandard),
    .path = InRule,
    .query = ByType};

}  // namespace

Result<GetTuningRecommendationsResponse> Client::GetTuningRecommendations(
    const Context& ctx, const GetTuningRecommendationsRequest& request) const {
  return Call(ctx, kGetTuningRecommendations, request);
}

Result<GetAttackGroupRecommendationsResponse> Client::GetAttackGroupRecommendations(
    const Context& ctx, const GetAttackGroupRecommendationsRequest& request) const {
  return Call(ctx, kGetAttackGroupRecommendations, request);
}

Result<GetRuleRecommendationsResponse> Client::GetRuleRecommendations(
    const Context& ctx, const GetRuleRecommendationsRequest& request) const {
  return Call(ctx, kGetRuleRecommendations, request);
}

}  // namespace orbisk::appsec
