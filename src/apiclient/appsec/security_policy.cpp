#include "apiclient/appsec/security_policy.h"

#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {
namespace {

using api::Path;
using enum api::Findings;

api::Url PoliciesPath(int config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies", config_id, version);
}

api::Url PolicyPath(int config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}", config_id, version, policy_id);
}

api::Url ProtectionsPath(int config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections", config_id, version, policy_id);
}

}  // namespace

Result<GetSecurityPoliciesResponse> Client::GetSecurityPolicies(const Context& ctx,
                                                                const GetSecurityPoliciesRequest& request) const {
  auto answer = TRY(Call<GetSecurityPoliciesResponse>(
      ctx, api::Operation("GetSecurityPolicies").Get(PoliciesPath(request.ConfigID, request.Version))));
  if (request.PolicyName.empty()) return answer;
  // Only the policies, without the configuration and version.
  return GetSecurityPoliciesResponse{
      .Policies = Filtered(std::move(answer.Policies),
                           [&](const SecurityPolicy& policy) { return policy.PolicyName == request.PolicyName; })};
}

Result<GetSecurityPolicyResponse> Client::GetSecurityPolicy(const Context& ctx,
                                                            const GetSecurityPolicyRequest& request) const {
  return Call<GetSecurityPolicyResponse>(
      ctx, api::Operation("GetSecurityPolicy").Get(PolicyPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicy(const Context& ctx,
                                                                  const CreateSecurityPolicyRequest& request) const {
  return Call<CreateSecurityPolicyResponse>(ctx, api::Operation("CreateSecurityPolicy")
                                                     .Check(request, kListed)
                                                     .Post(PoliciesPath(request.ConfigID, request.Version))
                                                     .Body(request));
}

Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicyWithDefaultProtections(
    const Context& ctx, const CreateSecurityPolicyWithDefaultProtectionsRequest& request) const {
  const ConfigVersion& at = request.ConfigVersion;
  return Call<CreateSecurityPolicyResponse>(
      ctx, api::Operation("CreateSecurityPolicyWithDefaultProtections")
               .SendFailsAs("create security policy request failed")
               .Check(request, kListed)
               .Post(Path("/appsec/v1/configs/{}/versions/{}/security-policies/protections", at.ConfigID, at.Version))
               .Body(request));
}

Result<UpdateSecurityPolicyResponse> Client::UpdateSecurityPolicy(const Context& ctx,
                                                                  const UpdateSecurityPolicyRequest& request) const {
  return Call<UpdateSecurityPolicyResponse>(ctx,
                                            api::Operation("UpdateSecurityPolicy")
                                                .Check(request, kListed)
                                                .Put(PolicyPath(request.ConfigID, request.Version, request.PolicyID))
                                                .Body(request));
}

Result<RemoveSecurityPolicyResponse> Client::RemoveSecurityPolicy(const Context& ctx,
                                                                  const RemoveSecurityPolicyRequest& request) const {
  return Call<RemoveSecurityPolicyResponse>(ctx,
                                            api::Operation("RemoveSecurityPolicy")
                                                .Check(request, kListed)
                                                .Delete(PolicyPath(request.ConfigID, request.Version, request.PolicyID))
                                                .Accept({200, 204}));
}

Result<GetSecurityPolicyCloneResponse> Client::GetSecurityPolicyClone(
    const Context& ctx, const GetSecurityPolicyCloneRequest& request) const {
  return Call<GetSecurityPolicyCloneResponse>(
      ctx, api::Operation("GetSecurityPolicyClone")
               .Check(request)
               .Get(PolicyPath(request.ConfigID, request.Version, request.PolicyID)));
}

// Logged under the name of the singular read.
Result<GetSecurityPolicyClonesResponse> Client::GetSecurityPolicyClones(
    const Context& ctx, const GetSecurityPolicyClonesRequest& request) const {
  return Call<GetSecurityPolicyClonesResponse>(
      ctx, api::Operation("GetSecurityPolicyClone")
               .BuildFailsAs("failed to create GetSecurityPolicyClones request")
               .SendFailsAs("get security policy clones request failed")
               .Check(request)
               .Get(PoliciesPath(request.ConfigID, request.Version).Query("detail", true).Query("notMatched", false)));
}

Result<CreateSecurityPolicyCloneResponse> Client::CreateSecurityPolicyClone(
    const Context& ctx, const CreateSecurityPolicyCloneRequest& request) const {
  return Call<CreateSecurityPolicyCloneResponse>(ctx, api::Operation("CreateSecurityPolicyClone")
                                                          .Check(request)
                                                          .Post(PoliciesPath(request.ConfigID, request.Version))
                                                          .Body(request)
                                                          .Accept({200, 201}));
}

Result<PolicyProtectionsResponse> Client::GetPolicyProtections(const Context& ctx,
                                                               const GetPolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(
      ctx, api::Operation("GetPolicyProtections")
               .Check(request)
               .Get(ProtectionsPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<PolicyProtectionsResponse> Client::UpdatePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(ctx,
                                         api::Operation("UpdatePolicyProtections")
                                             .Check(request)
                                             .Put(ProtectionsPath(request.ConfigID, request.Version, request.PolicyID))
                                             .Body(request)
                                             .Accept({200, 201}));
}

// Sends the switches as given: it clears nothing by itself.
Result<PolicyProtectionsResponse> Client::RemovePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(ctx,
                                         api::Operation("RemovePolicyProtections")
                                             .Check(request)
                                             .Put(ProtectionsPath(request.ConfigID, request.Version, request.PolicyID))
                                             .Body(request)
                                             .Accept({200, 201}));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetSecurityPoliciesResponse>();

}  // namespace orbisk::record
