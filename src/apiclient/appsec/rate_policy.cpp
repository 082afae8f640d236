#include "apiclient/appsec/rate_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url PoliciesPath(int64_t config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/rate-policies", config_id, version);
}

api::Url PolicyPath(int64_t config_id, int version, int64_t id) {
  return Path("/appsec/v1/configs/{}/versions/{}/rate-policies/{}", config_id, version, id);
}

api::Url ActionsPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies", config_id, version, policy_id);
}

}  // namespace

Result<CreateRatePolicyResponse> Client::CreateRatePolicy(const Context& ctx,
                                                          const CreateRatePolicyRequest& request) const {
  return Call<CreateRatePolicyResponse>(ctx, Operation("CreateRatePolicy")
                                                 .Check(request)
                                                 .Post(PoliciesPath(request.ConfigID, request.ConfigVersion))
                                                 .Header("Content-Type", "application/json")
                                                 .Body(request.JsonPayloadRaw)
                                                 .Accept({200, 201}));
}

Result<GetRatePoliciesResponse> Client::GetRatePolicies(const Context& ctx,
                                                        const GetRatePoliciesRequest& request) const {
  auto answer = TRY(Call<GetRatePoliciesResponse>(
      ctx, Operation("GetRatePolicies").Check(request).Get(PoliciesPath(request.ConfigID, request.ConfigVersion))));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePoliciesResponse{
      Filtered(answer.RatePolicies, [&](const RatePolicy& policy) { return policy.ID == request.RatePolicyID; })};
}

Result<GetRatePolicyResponse> Client::GetRatePolicy(const Context& ctx, const GetRatePolicyRequest& request) const {
  return Call<GetRatePolicyResponse>(
      ctx, Operation("GetRatePolicy")
               .Check(request)
               .Get(PolicyPath(request.ConfigID, request.ConfigVersion, request.RatePolicyID)));
}

Result<UpdateRatePolicyResponse> Client::UpdateRatePolicy(const Context& ctx,
                                                          const UpdateRatePolicyRequest& request) const {
  return Call<UpdateRatePolicyResponse>(
      ctx, Operation("UpdateRatePolicy")
               .Check(request)
               .Put(PolicyPath(request.ConfigID, request.ConfigVersion, request.RatePolicyID))
               .Header("Content-Type", "application/json")
               .Body(request.JsonPayloadRaw)
               .Accept({200, 201}));
}

Result<RemoveRatePolicyResponse> Client::RemoveRatePolicy(const Context& ctx,
                                                          const RemoveRatePolicyRequest& request) const {
  return Call<RemoveRatePolicyResponse>(
      ctx, Operation("RemoveRatePolicy")
               .Check(request)
               .Delete(PolicyPath(request.ConfigID, request.ConfigVersion, request.RatePolicyID))
               .Accept({200, 204}));
}

// Every assignment of the policy, whatever the request's ID.
Result<GetRatePolicyActionResponse> Client::GetRatePolicyAction(const Context& ctx,
                                                                const GetRatePolicyActionRequest& request) const {
  return Call<GetRatePolicyActionResponse>(ctx,
                                           Operation("GetRatePolicyAction")
                                               .Check(request)
                                               .Get(ActionsPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<GetRatePolicyActionsResponse> Client::GetRatePolicyActions(const Context& ctx,
                                                                  const GetRatePolicyActionsRequest& request) const {
  auto answer = TRY(Call<GetRatePolicyActionsResponse>(
      ctx, Operation("GetRatePolicyActions")
               .Check(request)
               .Get(ActionsPath(request.ConfigID, request.Version, request.PolicyID))));
  if (request.RatePolicyID == 0) return answer;
  return GetRatePolicyActionsResponse{Filtered(
      answer.RatePolicyActions, [&](const RatePolicyAction& action) { return action.ID == request.RatePolicyID; })};
}

Result<UpdateRatePolicyActionResponse> Client::UpdateRatePolicyAction(
    const Context& ctx, const UpdateRatePolicyActionRequest& request) const {
  return Call<UpdateRatePolicyActionResponse>(
      ctx, Operation("UpdateRatePolicyAction")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rate-policies/{}", request.ConfigID,
                         request.Version, request.PolicyID, request.RatePolicyID))
               .Body(request)
               .Accept({200, 201}));
}

}  // namespace orbisk::appsec
