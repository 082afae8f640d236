#include "apiclient/appsec/rate_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kPoliciesPath = "/appsec/v1/configs/{}/versions/{}/rate-policies";
constexpr std::string_view kPolicyPath = "/appsec/v1/configs/{}/versions/{}/rate-policies/{}";
constexpr std::string_view kActionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies";

constexpr api::Op kCreateRatePolicy = InJson(Post("CreateRatePolicy", kPoliciesPath));
constexpr api::Op kGetRatePolicies = Get("GetRatePolicies", kPoliciesPath);
constexpr api::Op kGetRatePolicy = Get("GetRatePolicy", kPolicyPath);
constexpr api::Op kUpdateRatePolicy = InJson(Put("UpdateRatePolicy", kPolicyPath));
constexpr api::Op kRemoveRatePolicy = Delete("RemoveRatePolicy", kPolicyPath);
constexpr api::Op kGetRatePolicyAction = Get("GetRatePolicyAction", kActionsPath);
constexpr api::Op kGetRatePolicyActions = Get("GetRatePolicyActions", kActionsPath);
constexpr api::Op kUpdateRatePolicyAction =
    Put("UpdateRatePolicyAction", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies/{}");

}  // namespace

Result<CreateRatePolicyResponse> Client::CreateRatePolicy(const Context& ctx,
                                                          const CreateRatePolicyRequest& request) const {
  return Call<CreateRatePolicyResponse>(ctx, kCreateRatePolicy,
                                        {.checked = request,
                                         .path = api::Values(request.ConfigID, request.ConfigVersion),
                                         .body = request.JsonPayloadRaw});
}

Result<GetRatePoliciesResponse> Client::GetRatePolicies(const Context& ctx,
                                                        const GetRatePoliciesRequest& request) const {
  auto answer = TRY(Call<GetRatePoliciesResponse>(
      ctx, kGetRatePolicies, {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion)}));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePoliciesResponse{
      Filtered(answer.RatePolicies, [&](const RatePolicy& policy) { return policy.ID == request.RatePolicyID; })};
}

Result<GetRatePolicyResponse> Client::GetRatePolicy(const Context& ctx, const GetRatePolicyRequest& request) const {
  return Call<GetRatePolicyResponse>(
      ctx, kGetRatePolicy,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.RatePolicyID)});
}

Result<UpdateRatePolicyResponse> Client::UpdateRatePolicy(const Context& ctx,
                                                          const UpdateRatePolicyRequest& request) const {
  return Call<UpdateRatePolicyResponse>(
      ctx, kUpdateRatePolicy,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.ConfigVersion, request.RatePolicyID),
       .body = request.JsonPayloadRaw});
}

Result<RemoveRatePolicyResponse> Client::RemoveRatePolicy(const Context& ctx,
                                                          const RemoveRatePolicyRequest& request) const {
  return Call<RemoveRatePolicyResponse>(
      ctx, kRemoveRatePolicy,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.RatePolicyID)});
}

// Every assignment of the policy, whatever the request's ID.
Result<GetRatePolicyActionResponse> Client::GetRatePolicyAction(const Context& ctx,
                                                                const GetRatePolicyActionRequest& request) const {
  return Call<GetRatePolicyActionResponse>(ctx, kGetRatePolicyAction, {.checked = request, .path = InPolicy(request)});
}

Result<GetRatePolicyActionsResponse> Client::GetRatePolicyActions(const Context& ctx,
                                                                  const GetRatePolicyActionsRequest& request) const {
  auto answer = TRY(
      Call<GetRatePolicyActionsResponse>(ctx, kGetRatePolicyActions, {.checked = request, .path = InPolicy(request)}));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePolicyActionsResponse{Filtered(
      answer.RatePolicyActions, [&](const RatePolicyAction& action) { return action.ID == request.RatePolicyID; })};
}

Result<UpdateRatePolicyActionResponse> Client::UpdateRatePolicyAction(
    const Context& ctx, const UpdateRatePolicyActionRequest& request) const {
  return Call<UpdateRatePolicyActionResponse>(
      ctx, kUpdateRatePolicyAction,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.RatePolicyID),
       .body = request});
}

}  // namespace orbisk::appsec
