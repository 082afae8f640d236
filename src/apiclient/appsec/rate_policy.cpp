#include "apiclient/appsec/rate_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kPoliciesPath = "/appsec/v1/configs/{}/versions/{}/rate-policies";
constexpr std::string_view kPolicyPath = "/appsec/v1/configs/{}/versions/{}/rate-policies/{}";
constexpr std::string_view kActionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies";

constexpr api::Op kCreateRatePolicy{.name = "CreateRatePolicy",
                                    .method = "POST",
                                    .path = kPoliciesPath,
                                    .header = {"Content-Type", "application/json"},
                                    .accept = {200, 201}};
constexpr api::Op kGetRatePolicies{.name = "GetRatePolicies", .method = "GET", .path = kPoliciesPath};
constexpr api::Op kGetRatePolicy{.name = "GetRatePolicy", .method = "GET", .path = kPolicyPath};
constexpr api::Op kUpdateRatePolicy{.name = "UpdateRatePolicy",
                                    .method = "PUT",
                                    .path = kPolicyPath,
                                    .header = {"Content-Type", "application/json"},
                                    .accept = {200, 201}};
constexpr api::Op kRemoveRatePolicy{
    .name = "RemoveRatePolicy", .method = "DELETE", .path = kPolicyPath, .accept = {200, 204}};
constexpr api::Op kGetRatePolicyAction{.name = "GetRatePolicyAction", .method = "GET", .path = kActionsPath};
constexpr api::Op kGetRatePolicyActions{.name = "GetRatePolicyActions", .method = "GET", .path = kActionsPath};
constexpr api::Op kUpdateRatePolicyAction{
    .name = "UpdateRatePolicyAction",
    .method = "PUT",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies/{}",
    .accept = {200, 201}};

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
