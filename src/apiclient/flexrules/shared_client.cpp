/*
 * Maps each method of the version-3 client to one HTTP exchange. A constant Op fixes the verb, the
 * path template, the accepted statuses and the sentinel that names a failure. The method adds what
 * varies, namely the record to check, the path values, the query and the body, and hands both to
 * the base client's Call, which gives back the decoded record or an error. The methods share the
 * constants and the options set in the constructor, and none depends on an earlier one having run.
 */
#include "apiclient/flexrules/shared_client.h"

namespace orbisk::flexrules::v3 {
namespace {

using api::Findings;

constexpr std::string_view kPolicies = "/flexrules/v3/policies";
// Each {} takes one of the api::Values that a method passes, in order, so the count and order of
// those values must match the template.
constexpr std::string_view kPolicy = "/flexrules/v3/policies/{}";
constexpr std::string_view kVersions = "/flexrules/v3/policies/{}/versions";
constexpr std::string_view kVersion = "/flexrules/v3/policies/{}/versions/{}";
// Listing, activating and deactivating all use this path. The verb sets listing apart, and the
// Operation in the body tells the two POSTs apart.
constexpr std::string_view kActivations = "/flexrules/v3/policies/{}/activations";

constexpr api::Op kListFlexrules{.sentinel = &ErrListFlexrules, .method = "GET", .path = "/flexrules/v3/flexrule-info"};

// Policies.
constexpr api::Op kListPolicies{.sentinel = &ErrListSharedPolicies, .method = "GET", .path = kPolicies};
constexpr api::Op kCreatePolicy{
    .sentinel = &ErrCreateSharedPolicy, .method = "POST", .path = kPolicies, .accept = {201}};
// A 204 answer carries no body, which is why the delete methods use the untyped Call and return a
// Status.
constexpr api::Op kDeletePolicy{
    .sentinel = &ErrDeleteSharedPolicy, .method = "DELETE", .path = kPolicy, .accept = {204}};
// The one operation here with a not_found sentinel; a 404 from the others is reported under their
// own sentinel alone.
constexpr api::Op kGetPolicy{
    .sentinel = &ErrGetSharedPolicy, .method = "GET", .path = kPolicy, .not_found = &ErrPolicyNotFound};
constexpr api::Op kUpdatePolicy{.sentinel = &ErrUpdateSharedPolicy, .method = "PUT", .path = kPolicy};
constexpr api::Op kClonePolicy{
    .sentinel = &ErrClonePolicy, .method = "POST", .path = "/flexrules/v3/policies/{}/clone"};

// Versions.
constexpr api::Op kListPolicyVersions{
    .sentinel = &ErrListPolicyVersions, .method = "GET", .path = kVersions, .findings = Findings::kListedBelow};
// Sets no findings style, unlike the other version operations, because GetPolicyVersion passes no
// record to check.
constexpr api::Op kGetPolicyVersion{.sentinel = &ErrGetPolicyVersion, .method = "GET", .path = kVersion};
constexpr api::Op kCreatePolicyVersion{.sentinel = &ErrCreatePolicyVersion,
                                       .method = "POST",
                                       .path = kVersions,
                                       .accept = {201},
                                       .findings = Findings::kListedBelow};
constexpr api::Op kUpdatePolicyVersion{
    .sentinel = &ErrUpdatePolicyVersion, .method = "PUT", .path = kVersion, .findings = Findings::kListedBelow};
constexpr api::Op kDeletePolicyVersion{.sentinel = &ErrDeletePolicyVersion,
                                       .method = "DELETE",
                                       .path = kVersion,
                                       .accept = {204},
                                       .findings = Findings::kListedBelow};

// Activations and properties.
constexpr api::Op kListPolicyActivations{.sentinel = &ErrListPolicyActivations, .method = "GET", .path = kActivations};
// In HTTP, 202 means accepted and not yet finished, so the returned activation may still be in
// progress. GetPolicyActivation can be asked later how it ended.
constexpr api::Op kActivatePolicy{
    .sentinel = &ErrActivatePolicy, .method = "POST", .path = kActivations, .accept = {202}};
// Differs from kActivatePolicy only in its sentinel, so that a failure names the right operation.
constexpr api::Op kDeactivatePolicy{
    .sentinel = &ErrDeactivatePolicy, .method = "POST", .path = kActivations, .accept = {202}};
constexpr api::Op kGetPolicyActivation{
    .sentinel = &ErrGetPolicyActivation, .method = "GET", .path = "/flexrules/v3/policies/{}/activations/{}"};
constexpr api::Op kListActivePolicyProperties{
    .sentinel = &ErrListActivePolicyProperties, .method = "GET", .path = "/flexrules/v3/policies/{}/properties"};

// What ActivatePolicy and DeactivatePolicy send.
struct PolicyActivationRequest {
  // Set by the method and not by the caller. ActivatePolicy and DeactivatePolicy fill this struct
  // by position, so reordering its members would break them.
  PolicyActivationOperation Operation;
  v3::Network Network;
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(Operation, "operation"), FIELD(Network, "network"), FIELD(PolicyVersion, "policyVersion"));
};

// Leaves out a page or size that is not set, so Paged(0, 20) asks for size=20 alone and the API
// picks the page.
api::Query Paged(int page, int size) { return api::Query().AddIfSet("page", page).AddIfSet("size", size); }

}  // namespace

// These options hold for each operation unless its Op overrides them, as some version operations
// do with findings. ProblemOf<Problem> names this namespace's Problem, so refusals are read in the
// version-3 shape, where the status travels as "status".
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Flexrules",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = Findings::kListed,
                            .blank_unread_detail = true}) {}

Result<std::vector<ListFlexrulesItem>> Client::ListFlexrules(const Context& ctx) const {
  return Call<std::vector<ListFlexrulesItem>>(ctx, kListFlexrules, {});
}

// Policies.

Result<ListPoliciesResponse> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  return Call<ListPoliciesResponse>(ctx, kListPolicies,
                                    {.checked = request, .query = Paged(request.Page, request.Size)});
}

Result<Policy> Client::CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const {
  // The request is both checked and sent whole, since each of its fields belongs in the body.
  return Call<Policy>(ctx, kCreatePolicy, {.checked = request, .body = request});
}

Status Client::DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const {
  return Call(ctx, kDeletePolicy, {.checked = request, .path = api::Values(request.PolicyID)});
}

Result<Policy> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  return Call<Policy>(ctx, kGetPolicy, {.checked = request, .path = api::Values(request.PolicyID)});
}

Result<Policy> Client::UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const {
  // The whole request is checked, but only BodyParams is sent; the policy's ID travels in the
  // path.
  return Call<Policy>(ctx, kUpdatePolicy,
                      {.checked = request, .path = api::Values(request.PolicyID), .body = request.BodyParams});
}

Result<Policy> Client::ClonePolicy(const Context& ctx, const ClonePolicyRequest& request) const {
  return Call<Policy>(ctx, kClonePolicy,
                      {.checked = request, .path = api::Values(request.PolicyID), .body = request.BodyParams});
}

// Versions.

Result<v3::ListPolicyVersions> Client::ListPolicyVersions(const Context& ctx,
                                                          const ListPolicyVersionsRequest& request) const {
  // Page goes through Add and not Paged, so page=0 is sent explicitly here. The result type needs
  // its v3:: because the method of the same name hides it inside the class.
  return Call<v3::ListPolicyVersions>(ctx, kListPolicyVersions,
                                      {.checked = request,
                                       .path = api::Values(request.PolicyID),
                                       .query = api::Query().Add("page", request.Page).AddIfSet("size", request.Size)});
}

Result<PolicyVersion> Client::GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const {
  // The policy comes first and the version second: 12 and 3 give
  // /flexrules/v3/policies/12/versions/3. GetPolicyVersionRequest declares no rules, so no record
  // is passed for checking.
  return Call<PolicyVersion>(ctx, kGetPolicyVersion, {.path = api::Values(request.PolicyID, request.PolicyVersion)});
}

Result<PolicyVersion> Client::CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx, kCreatePolicyVersion,
                             {.checked = request, .path = api::Values(request.PolicyID), .body = request.Body});
}

// The word struct is needed because the method CreatePolicyVersion hides the type of that name
// within the class.
Status Client::CheckCreatePolicyVersion(const struct CreatePolicyVersion& content) const {
  // Uses the Op of CreatePolicyVersion, which is what keeps the wording the same. It takes no
  // Context and returns only a Status, and the content alone is passed, so no finding about
  // PolicyID can arise.
  return Check(kCreatePolicyVersion, {.checked = content});
}

Result<PolicyVersion> Client::UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(
      ctx, kUpdatePolicyVersion,
      {.checked = request, .path = api::Values(request.PolicyID, request.PolicyVersion), .body = request.Body});
}

Status Client::DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const {
  return Call(ctx, kDeletePolicyVersion,
              {.checked = request, .path = api::Values(request.PolicyID, request.PolicyVersion)});
}

// Activations and properties.

Result<PolicyActivations> Client::ListPolicyActivations(const Context& ctx,
                                                        const ListPolicyActivationsRequest& request) const {
  return Call<PolicyActivations>(
      ctx, kListPolicyActivations,
      {.checked = request, .path = api::Values(request.PolicyID), .query = Paged(request.Page, request.Size)});
}

Result<PolicyActivation> Client::ActivatePolicy(const Context& ctx, const ActivatePolicyRequest& request) const {
  // The request has no Operation, so a body of its own is built here. The request itself is still
  // what gets checked, and its PolicyID goes into the path.
  const PolicyActivationRequest body{"ACTIVATION", request.Network, request.PolicyVersion};
  return Call<PolicyActivation>(ctx, kActivatePolicy,
                                {.checked = request, .path = api::Values(request.PolicyID), .body = body});
}

Result<PolicyActivation> Client::DeactivatePolicy(const Context& ctx, const DeactivatePolicyRequest& request) const {
  // DeactivatePolicyRequest is the same type as ActivatePolicyRequest, so this word is what makes
  // the call a deactivation.
  const PolicyActivationRequest body{"DEACTIVATION", request.Network, request.PolicyVersion};
  return Call<PolicyActivation>(ctx, kDeactivatePolicy,
                                {.checked = request, .path = api::Values(request.PolicyID), .body = body});
}

Result<PolicyActivation> Client::GetPolicyActivation(const Context& ctx,
                                                     const GetPolicyActivationRequest& request) const {
  return Call<PolicyActivation>(ctx, kGetPolicyActivation,
                                {.checked = request, .path = api::Values(request.PolicyID, request.ActivationID)});
}

Result<ListActivePolicyPropertiesResponse> Client::ListActivePolicyProperties(
    const Context& ctx, const ListActivePolicyPropertiesRequest& request) const {
  return Call<ListActivePolicyPropertiesResponse>(
      ctx, kListActivePolicyProperties,
      {.checked = request, .path = api::Values(request.PolicyID), .query = Paged(request.Page, request.Size)});
}

}  // namespace orbisk::flexrules::v3
