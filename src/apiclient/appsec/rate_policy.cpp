#include "apiclient/appsec/rate_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kPoliciesPath = "/appsec/v1/configs/{}/versions/{}/rate-policies";
constexpr std::string_view kPolicyPath = "/appsec/v1/configs/{}/versions/{}/rate-policies/{}";
constexpr std::string_view kActionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies";

// The configuration version and the rate policy of a path ".../rate-policies/{}".
template <class Request>
std::vector<std::string> InRatePolicy(const Request& request) {
  return api::Values(request.ConfigID, request.ConfigVersion, request.RatePolicyID);
}

// The security policy and the rate policy of a path ".../rate-policies/{}".
template <class Request>
std::vector<std::string> InRatePolicyAction(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID, request.RatePolicyID);
}

constexpr api::Operation<CreateRatePolicyRequest, CreateRatePolicyResponse> kCreateRatePolicy{
    .op = InJson(Post("CreateRatePolicy", kPoliciesPath)),
    .path = InConfigVersion,
    .body = api::Member<&CreateRatePolicyRequest::JsonPayloadRaw>};
constexpr api::Operation<GetRatePoliciesRequest, GetRatePoliciesResponse> kGetRatePolicies{
    .op = Get("GetRatePolicies", kPoliciesPath), .path = InConfigVersion};
constexpr api::Operation<GetRatePolicyRequest, GetRatePolicyResponse> kGetRatePolicy{
    .op = Get("GetRatePolicy", kPolicyPath), .path = InRatePolicy};
constexpr api::Operation<UpdateRatePolicyRequest, UpdateRatePolicyResponse> kUpdateRatePolicy{
    .op = InJson(Put("UpdateRatePolicy", kPolicyPath)),
    .path = InRatePolicy,
    .body = api::Member<&UpdateRatePolicyRequest::JsonPayloadRaw>};
constexpr api::Operation<RemoveRatePolicyRequest, RemoveRatePolicyResponse> kRemoveRatePolicy{
    .op = Delete("RemoveRatePolicy", kPolicyPath), .path = InRatePolicy};
constexpr api::Operation<GetRatePolicyActionRequest, GetRatePolicyActionResponse> kGetRatePolicyAction{
    .op = Get("GetRatePolicyAction", kActionsPath), .path = InPolicy};
constexpr api::Operation<GetRatePolicyActionsRequest, GetRatePolicyActionsResponse> kGetRatePolicyActions{
    .op = Get("GetRatePolicyActions", kActionsPath), .path = InPolicy};
constexpr api::Operation<UpdateRatePolicyActionRequest, UpdateRatePolicyActionResponse> kUpdateRatePolicyAction{
    .op = Put("UpdateRatePolicyAction", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies/{}"),
    .path = InRatePolicyAction,
    .body = api::Itself};

}  // namespace

Result<CreateRatePolicyResponse> Client::CreateRatePolicy(const Context& ctx,
                                                          const CreateRatePolicyRequest& request) const {
  return Call(ctx, kCreateRatePolicy, request);
}

Result<GetRatePoliciesResponse> Client::GetRatePolicies(const Context& ctx,
                                                        const GetRatePoliciesRequest& request) const {
  auto answer = TRY(Call(ctx, kGetRatePolicies, request));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePoliciesResponse{
      Filtered(answer.RatePolicies, [&](const RatePolicy& policy) { return policy.ID == request.RatePolicyID; })};
}

Result<GetRatePolicyResponse> Client::GetRatePolicy(const Context& ctx, const GetRatePolicyRequest& request) const {
  return Call(ctx, kGetRatePolicy, request);
}

Result<UpdateRatePolicyResponse> Client::UpdateRatePolicy(const Context& ctx,
                                                          const UpdateRatePolicyRequest& request) const {
  return Call(ctx, kUpdateRatePolicy, request);
}

Result<RemoveRatePolicyResponse> Client::RemoveRatePolicy(const Context& ctx,
                                                          const GetRatePolicyRequest& request) const {
  return Call(ctx, kRemoveRatePolicy, request);
}

// Every assignment of the policy, whatever the request's ID.
Result<GetRatePolicyActionResponse> Client::GetRatePolicyAction(const Context& ctx,
                                                                const GetRatePolicyActionRequest& request) const {
  return Call(ctx, kGetRatePolicyAction, request);
}

Result<GetRatePolicyActionsResponse> Client::GetRatePolicyActions(const Context& ctx,
                                                                  const GetRatePolicyActionsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetRatePolicyActions, request));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePolicyActionsResponse{Filtered(
      answer.RatePolicyActions, [&](const RatePolicyAction& action) { return action.ID == request.RatePolicyID; })};
}

Result<UpdateRatePolicyActionResponse> Client::UpdateRatePolicyAction(
    const Context& ctx, const UpdateRatePolicyActionRequest& request) const {
  return Call(ctx, kUpdateRatePolicyAction, request);
}

}  // namespace orbisk::appsec
