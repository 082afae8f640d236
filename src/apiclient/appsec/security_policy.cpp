/*
 * Manages the security policies of a configuration version: listing, reading, creating, updating,
 * removing and cloning them, and switching their protections. Constant operations describe each
 * HTTP call, and every client method passes one of them to Call with its request. Several
 * operations share a path and differ in verb, query, body or response type. Apart from the policy
 * list, which can be narrowed by name after it arrives, the methods return the result of Call
 * unchanged.
 */
#include "apiclient/appsec/security_policy.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Used by four operations: the policy list, plain creation, the clone list and clone creation. A
// change here moves them all.
constexpr std::string_view kPoliciesPath = "/appsec/v1/configs/{}/versions/{}/security-policies";
constexpr std::string_view kPolicyPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}";
// Has a placeholder for the policy, unlike the path for creation with default protections, which
// ends in the same word but has no policy ID to fill in yet.
constexpr std::string_view kProtectionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections";

// This and the single policy read set checked to null; the other operations in the file keep its
// default.
constexpr api::Operation<GetSecurityPoliciesRequest, GetSecurityPoliciesResponse> kGetSecurityPolicies{
    .op = Get("GetSecurityPolicies", kPoliciesPath), .path = InVersion, .checked = nullptr};
constexpr api::Operation<GetSecurityPolicyRequest, GetSecurityPolicyResponse> kGetSecurityPolicy{
    .op = Get("GetSecurityPolicy", kPolicyPath), .path = InPolicy, .checked = nullptr};
// Sets findings to kListed by hand. Clone creation posts to the same path through the Post helper
// and does not ask for that.
constexpr api::Operation<CreateSecurityPolicyRequest, CreateSecurityPolicyResponse> kCreateSecurityPolicy{
    .op = {.name = "CreateSecurityPolicy", .method = "POST", .path = kPoliciesPath, .findings = api::Findings::kListed},
    .path = InVersion,
    .body = api::Itself};
// The last path segment is the literal word protections, so only the configuration and version are
// filled in. The send failure text speaks of creating a security policy and does not name the
// default protections, so the operation name is what tells the two creations apart.
constexpr api::Operation<CreateSecurityPolicyWithDefaultProtectionsRequest, CreateSecurityPolicyResponse>
    kCreateSecurityPolicyWithDefaultProtections{
        .op = {.name = "CreateSecurityPolicyWithDefaultProtections",
               .method = "POST",
               .path = "/appsec/v1/configs/{}/versions/{}/security-policies/protections",
               .findings = api::Findings::kListed,
               .send_failure = "create security policy request failed"},
        .path = InItsVersion,
        .body = api::Itself};
constexpr api::Operation<UpdateSecurityPolicyRequest, UpdateSecurityPolicyResponse> kUpdateSecurityPolicy{
    .op = {.name = "UpdateSecurityPolicy", .method = "PUT", .path = kPolicyPath, .findings = api::Findings::kListed},
    .path = InPolicy,
    .body = api::Itself};
constexpr api::Operation<RemoveSecurityPolicyRequest, RemoveSecurityPolicyResponse> kRemoveSecurityPolicy{
    .op = Listed(Delete("RemoveSecurityPolicy", kPolicyPath)), .path = InPolicy};
// Same verb and path as kGetSecurityPolicy. What differs is the response type the answer is read
// into, the operation name and the default for checked.
constexpr api::Operation<GetSecurityPolicyCloneRequest, GetSecurityPolicyCloneResponse> kGetSecurityPolicyClone{
    .op = Get("GetSecurityPolicyClone", kPolicyPath), .path = InPolicy};
// The fixed query is what sets this request apart from the plain policy list. For configuration 12
// and version 3 it reads
// /appsec/v1/configs/12/versions/3/security-policies?detail=true&notMatched=false. Both failure
// texts are written out in the plural, since the name given here is the singular one.
constexpr api::Operation<GetSecurityPolicyClonesRequest, GetSecurityPolicyClonesResponse> kGetSecurityPolicyClones{
    .op = {.name = "GetSecurityPolicyClone",
           .method = "GET",
           .path = kPoliciesPath,
           .query = "detail=true&notMatched=false",
           .build_failure = "failed to create GetSecurityPolicyClones request",
           .send_failure = "get security policy clones request failed"},
    .path = InVersion};
// Posts to the address of plain creation, so the body alone tells the platform that a clone is
// wanted.
constexpr api::Operation<CreateSecurityPolicyCloneRequest, CreateSecurityPolicyCloneResponse>
    kCreateSecurityPolicyClone{
        .op = Post("CreateSecurityPolicyClone", kPoliciesPath), .path = InVersion, .body = api::Itself};
constexpr api::Operation<GetPolicyProtectionsRequest, PolicyProtectionsResponse> kGetPolicyProtections{
    .op = Get("GetPolicyProtections", kProtectionsPath), .path = InPolicy};
constexpr api::Operation<UpdatePolicyProtectionsRequest, PolicyProtectionsResponse> kUpdatePolicyProtections{
    .op = Put("UpdatePolicyProtections", kProtectionsPath), .path = InPolicy, .body = api::Itself};
// A PUT to the same path as the update, with the same request and response types; only the name
// differs. No DELETE is sent for protections.
constexpr api::Operation<UpdatePolicyProtectionsRequest, PolicyProtectionsResponse> kRemovePolicyProtections{
    .op = Put("RemovePolicyProtections", kProtectionsPath), .path = InPolicy, .body = api::Itself};

}  // namespace

Result<GetSecurityPoliciesResponse> Client::GetSecurityPolicies(const Context& ctx,
                                                                const GetSecurityPoliciesRequest& request) const {
  auto answer = TRY(Call(ctx, kGetSecurityPolicies, request));
  // Without a name the whole answer is returned, configuration and version included. With one, the
  // list is moved out of the answer, which must not be used afterwards. The comparison is exact,
  // and a name that no policy has gives a successful answer with an empty list.
  if (request.PolicyName.empty()) return answer;
  // Only the policies, without the configuration and version.
  return GetSecurityPoliciesResponse{
      .Policies = Filtered(std::move(answer.Policies),
                           [&](const SecurityPolicy& policy) { return policy.PolicyName == request.PolicyName; })};
}

Result<GetSecurityPolicyResponse> Client::GetSecurityPolicy(const Context& ctx,
                                                            const GetSecurityPolicyRequest& request) const {
  return Call(ctx, kGetSecurityPolicy, request);
}

Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicy(const Context& ctx,
                                                                  const CreateSecurityPolicyRequest& request) const {
  return Call(ctx, kCreateSecurityPolicy, request);
}

// Answers with the same response type as plain creation, so callers can treat the results of both
// alike.
Result<CreateSecurityPolicyResponse> Client::CreateSecurityPolicyWithDefaultProtections(
    const Context& ctx, const CreateSecurityPolicyWithDefaultProtectionsRequest& request) const {
  return Call(ctx, kCreateSecurityPolicyWithDefaultProtections, request);
}

Result<UpdateSecurityPolicyResponse> Client::UpdateSecurityPolicy(const Context& ctx,
                                                                  const UpdateSecurityPolicyRequest& request) const {
  return Call(ctx, kUpdateSecurityPolicy, request);
}

Result<RemoveSecurityPolicyResponse> Client::RemoveSecurityPolicy(const Context& ctx,
                                                                  const RemoveSecurityPolicyRequest& request) const {
  return Call(ctx, kRemoveSecurityPolicy, request);
}

// Takes the plain read's request, while its operation is declared with
// GetSecurityPolicyCloneRequest. The two types must stay interchangeable for this call to compile.
Result<GetSecurityPolicyCloneResponse> Client::GetSecurityPolicyClone(const Context& ctx,
                                                                      const GetSecurityPolicyRequest& request) const {
  return Call(ctx, kGetSecurityPolicyClone, request);
}

// Logged under the name of the singular read.
Result<GetSecurityPolicyClonesResponse> Client::GetSecurityPolicyClones(
    const Context& ctx, const GetSecurityPolicyClonesRequest& request) const {
  return Call(ctx, kGetSecurityPolicyClones, request);
}

Result<CreateSecurityPolicyCloneResponse> Client::CreateSecurityPolicyClone(
    const Context& ctx, const CreateSecurityPolicyCloneRequest& request) const {
  return Call(ctx, kCreateSecurityPolicyClone, request);
}

Result<PolicyProtectionsResponse> Client::GetPolicyProtections(const Context& ctx,
                                                               const GetPolicyProtectionsRequest& request) const {
  return Call(ctx, kGetPolicyProtections, request);
}

// The body is the request itself, so a switch that the caller leaves at its default is not filled
// in from the policy's current state here. To change one switch, start from what
// GetPolicyProtections returns.
Result<PolicyProtectionsResponse> Client::UpdatePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call(ctx, kUpdatePolicyProtections, request);
}

// Sends the switches as given: it clears nothing by itself.
Result<PolicyProtectionsResponse> Client::RemovePolicyProtections(const Context& ctx,
                                                                  const UpdatePolicyProtectionsRequest& request) const {
  return Call(ctx, kRemovePolicyProtections, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

// Explicitly instantiates the record description of the policy list in this source file. Such a
// definition may appear only once in the program, and it has to stand in a namespace that encloses
// the template, which is why the record namespace is opened here.
template const Type& TypeOf<appsec::GetSecurityPoliciesResponse>();

}  // namespace orbisk::record
