#include "apiclient/appsec/security_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kPoliciesPath = "/appsec/v1/configs/{}/versions/{}/security-policies";
constexpr std::string_view kPolicyPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}";
constexpr std::string_view kProtectionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections";

constexpr api::Op kGetSecurityPolicies = Get("GetSecurityPolicies", kPoliciesPath);
constexpr api::Op kGetSecurityPolicy = Get("GetSecurityPolicy", kPolicyPath);
constexpr api::Op kCreateSecurityPolicy{
    .name = "CreateSecurityPolicy", .method = "POST", .path = kPoliciesPath, .findings = api::Findings::kListed};
constexpr api::Op kCreateSecurityPolicyWithDefaultProtections{
    .name = "CreateSecurityPolicyWithDefaultProtections",
    .method = "POST",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/protections",
    .findings = api::Findings::kListed,
    .send_failure = "create security policy request failed"};
constexpr api::Op kUpdateSecurityPolicy{
    .name = "UpdateSecurityPolicy", .method = "PUT", .path = kPolicyPath, .findings = api::Findings::kListed};
constexpr api::Op kRemoveSecurityPolicy = Listed(Delete("RemoveSecurityPolicy", kPolicyPath));
constexpr api::Op kGetSecurityPolicyClone = Get("GetSecurityPolicyClone", kPolicyPath);
constexpr api::Op kGetSecurityPolicyClones{.name = "GetSecurityPolicyClone",
                                           .method = "GET",
                                           .path = kPoliciesPath,
                                           .query = "detail=true&notMatched=false",
                                           .build_failure = "failed to create GetSecurityPolicyClones request",
                                           .send_failure = "get security policy clones request failed"};
constexpr api::Op kCreateSecurityPolicyClone = Post("CreateSecurityPolicyClone", kPoliciesPath);
constexpr api::Op kGetPolicyProtections = Get("GetPolicyProtections", kProtectionsPath);
constexpr api::Op kUpdatePolicyProtections = Put("UpdatePolicyProtections", kProtectionsPath);
constexpr api::Op kRemovePolicyProtections = Put("RemovePolicyProtections", kProtectionsPath);

}  // namespace

Result<GetSecurityPoliciesResponse> Client::GetSecurityPolicies(const Context& ctx,
                                                                const GetSecurityPoliciesRequest& request) const {
  auto answer = TRY(Call<GetSecurityPoliciesResponse>(ctx, kGetSecurityPolicies, {.path = InVersion(request)}));
  if (request.PolicyName.empty()) return answer;
  // Only the policies, without the configuration and version.
  return GetSecurityPoliciesResponse{
      .Policies = Filtered(std::move(answer.Policies),
                           [&](const SecurityPolicy& policy) { return policy.PolicyName == request.PolicyName; })};
}

Result<GetSecurityPolicyResponse> Client::GetSecurityPolicy(const Context& ctx,
                                                            const GetSecurityPolicyRequest& request) const {
  return Call<GetSecurityPolicyResponse>(ctx, kGetSecurityPolicy, {.path = InPolicy(request)});
}

Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicy(const Context& ctx,
                                                                  const CreateSecurityPolicyRequest& request) const {
  return Call<CreateSecurityPolicyResponse>(ctx, kCreateSecurityPolicy,
                                            {.checked = request, .path = InVersion(request), .body = request});
}

Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicyWithDefaultProtections(
    const Context& ctx, const CreateSecurityPolicyWithDefaultProtectionsRequest& request) const {
  const ConfigVersion& at = request.ConfigVersion;
  return Call<CreateSecurityPolicyResponse>(
      ctx, kCreateSecurityPolicyWithDefaultProtections,
      {.checked = request, .path = api::Values(at.ConfigID, at.Version), .body = request});
}

Result<UpdateSecurityPolicyResponse> Client::UpdateSecurityPolicy(const Context& ctx,
                                                                  const UpdateSecurityPolicyRequest& request) const {
  return Call<UpdateSecurityPolicyResponse>(ctx, kUpdateSecurityPolicy,
                                            {.checked = request, .path = InPolicy(request), .body = request});
}

Result<RemoveSecurityPolicyResponse> Client::RemoveSecurityPolicy(const Context& ctx,
                                                                  const RemoveSecurityPolicyRequest& request) const {
  return Call<RemoveSecurityPolicyResponse>(ctx, kRemoveSecurityPolicy,
                                            {.checked = request, .path = InPolicy(request)});
}

Result<GetSecurityPolicyCloneResponse> Client::GetSecurityPolicyClone(
    const Context& ctx, const GetSecurityPolicyCloneRequest& request) const {
  return Call<GetSecurityPolicyCloneResponse>(ctx, kGetSecurityPolicyClone,
                                              {.checked = request, .path = InPolicy(request)});
}

// Logged under the name of the singular read.
Result<GetSecurityPolicyClonesResponse> Client::GetSecurityPolicyClones(
    const Context& ctx, const GetSecurityPolicyClonesRequest& request) const {
  return Call<GetSecurityPolicyClonesResponse>(ctx, kGetSecurityPolicyClones,
                                               {.checked = request, .path = InVersion(request)});
}

Result<CreateSecurityPolicyCloneResponse> Client::CreateSecurityPolicyClone(
    const Context& ctx, const CreateSecurityPolicyCloneRequest& request) const {
  return Call<CreateSecurityPolicyCloneResponse>(ctx, kCreateSecurityPolicyClone,
                                                 {.checked = request, .path = InVersion(request), .body = request});
}

Result<PolicyProtectionsResponse> Client::GetPolicyProtections(const Context& ctx,
                                                               const GetPolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(ctx, kGetPolicyProtections, {.checked = request, .path = InPolicy(request)});
}

Result<PolicyProtectionsResponse> Client::UpdatePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(ctx, kUpdatePolicyProtections,
                                         {.checked = request, .path = InPolicy(request), .body = request});
}

// Sends the switches as given: it clears nothing by itself.
Result<PolicyProtectionsResponse> Client::RemovePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call<PolicyProtectionsResponse>(ctx, kRemovePolicyProtections,
                                         {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetSecurityPoliciesResponse>();

}  // namespace orbisk::record
