#include "apiclient/flexrules/shared_client.h"

namespace orbisk::flexrules::v3 {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

api::Url PolicyPath(int64_t policy_id) { return Path("/flexrules/v3/policies/{}", policy_id); }

api::Url VersionPath(int64_t policy_id, int64_t version) {
  return Path("/flexrules/v3/policies/{}/versions/{}", policy_id, version);
}

// What ActivatePolicy and DeactivatePolicy send.
struct PolicyActivationRequest {
  PolicyActivationOperation Operation;
  v3::Network Network;
  int64_t PolicyVersion = 0;

  FIELDS(FIELD(Operation, "operation"), FIELD(Network, "network"), FIELD(PolicyVersion, "policyVersion"));
};

api::Url Paged(api::Url url, int page, int size) {
  url.QueryIfSet("page", page).QueryIfSet("size", size);
  return url;
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Flexrules",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = Findings::kListed,
                            .blank_unread_detail = true}) {}

Result<std::vector<ListFlexrulesItem>> Client::ListFlexrules(const Context& ctx) const {
  return Call<std::vector<ListFlexrulesItem>>(ctx,
                                              Operation(ErrListFlexrules).Get(Path("/flexrules/v3/flexrule-info")));
}

// Policies.

Result<ListPoliciesResponse> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  return Call<ListPoliciesResponse>(ctx, Operation(ErrListSharedPolicies)
                                             .Check(request)
                                             .Get(Paged(Path("/flexrules/v3/policies"), request.Page, request.Size)));
}

Result<Policy> Client::CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const {
  return Call<Policy>(
      ctx,
      Operation(ErrCreateSharedPolicy).Check(request).Post(Path("/flexrules/v3/policies")).Body(request).Accept({201}));
}

Status Client::DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const {
  return Call(ctx, Operation(ErrDeleteSharedPolicy).Check(request).Delete(PolicyPath(request.PolicyID)).Accept({204}));
}

Result<Policy> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  auto policy = Call<Policy>(ctx, Operation(ErrGetSharedPolicy).Check(request).Get(PolicyPath(request.PolicyID)));
  const Problem* problem = policy.ok() ? nullptr : policy.As<Problem>();
  if (problem && problem->StatusCode == 404) {
    std::string text = fmt::format("{}: {}: {}", ErrGetSharedPolicy.Text(), ErrPolicyNotFound.Text(), problem->Text());
    return Error(std::move(text), {ErrPolicyNotFound, api::ErrNotFound});
  }
  return policy;
}

Result<Policy> Client::UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const {
  return Call<Policy>(
      ctx, Operation(ErrUpdateSharedPolicy).Check(request).Put(PolicyPath(request.PolicyID)).Body(request.BodyParams));
}

Result<Policy> Client::ClonePolicy(const Context& ctx, const ClonePolicyRequest& request) const {
  return Call<Policy>(ctx, Operation(ErrClonePolicy)
                               .Check(request)
                               .Post(Path("/flexrules/v3/policies/{}/clone", request.PolicyID))
                               .Body(request.BodyParams));
}

// Versions.

Result<v3::ListPolicyVersions> Client::ListPolicyVersions(const Context& ctx,
                                                          const ListPolicyVersionsRequest& request) const {
  api::Url url = Path("/flexrules/v3/policies/{}/versions", request.PolicyID);
  url.Query("page", request.Page).QueryIfSet("size", request.Size);
  return Call<v3::ListPolicyVersions>(
      ctx, Operation(ErrListPolicyVersions).Check(request, Findings::kListedBelow).Get(std::move(url)));
}

Result<PolicyVersion> Client::GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx,
                             Operation(ErrGetPolicyVersion).Get(VersionPath(request.PolicyID, request.PolicyVersion)));
}

Result<PolicyVersion> Client::CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx, Operation(ErrCreatePolicyVersion)
                                      .Check(request, Findings::kListedBelow)
                                      .Post(Path("/flexrules/v3/policies/{}/versions", request.PolicyID))
                                      .Body(request.Body)
                                      .Accept({201}));
}

Result<PolicyVersion> Client::UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx, Operation(ErrUpdatePolicyVersion)
                                      .Check(request, Findings::kListedBelow)
                                      .Put(VersionPath(request.PolicyID, request.PolicyVersion))
                                      .Body(request.Body));
}

Status Client::DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const {
  return Call(ctx, Operation(ErrDeletePolicyVersion)
                       .Check(request, Findings::kListedBelow)
                       .Delete(VersionPath(request.PolicyID, request.PolicyVersion))
                       .Accept({204}));
}

// Activations and properties.

Result<PolicyActivations> Client::ListPolicyActivations(const Context& ctx,
                                                        const ListPolicyActivationsRequest& request) const {
  return Call<PolicyActivations>(ctx, Operation(ErrListPolicyActivations)
                                          .Check(request)
                                          .Get(Paged(Path("/flexrules/v3/policies/{}/activations", request.PolicyID),
                                                     request.Page, request.Size)));
}

Result<PolicyActivation> Client::ActivatePolicy(const Context& ctx, const ActivatePolicyRequest& request) const {
  const PolicyActivationRequest body{"ACTIVATION", request.Network, request.PolicyVersion};
  return Call<PolicyActivation>(ctx, Operation(ErrActivatePolicy)
                                         .Check(request)
                                         .Post(Path("/flexrules/v3/policies/{}/activations", request.PolicyID))
                                         .Body(body)
                                         .Accept({202}));
}

Result<PolicyActivation> Client::DeactivatePolicy(const Context& ctx, const DeactivatePolicyRequest& request) const {
  const PolicyActivationRequest body{"DEACTIVATION", request.Network, request.PolicyVersion};
  return Call<PolicyActivation>(ctx, Operation(ErrDeactivatePolicy)
                                         .Check(request)
                                         .Post(Path("/flexrules/v3/policies/{}/activations", request.PolicyID))
                                         .Body(body)
                                         .Accept({202}));
}

Result<PolicyActivation> Client::GetPolicyActivation(const Context& ctx,
                                                     const GetPolicyActivationRequest& request) const {
  return Call<PolicyActivation>(
      ctx, Operation(ErrGetPolicyActivation)
               .Check(request)
               .Get(Path("/flexrules/v3/policies/{}/activations/{}", request.PolicyID, request.ActivationID)));
}

Result<ListActivePolicyPropertiesResponse> Client::ListActivePolicyProperties(
    const Context& ctx, const ListActivePolicyPropertiesRequest& request) const {
  return Call<ListActivePolicyPropertiesResponse>(
      ctx, Operation(ErrListActivePolicyProperties)
               .Check(request)
               .Get(Paged(Path("/flexrules/v3/policies/{}/properties", request.PolicyID), request.Page, request.Size)));
}

}  // namespace orbisk::flexrules::v3
