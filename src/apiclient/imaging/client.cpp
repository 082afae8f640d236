#include "apiclient/imaging/client.h"

namespace orbisk::imaging {
namespace {

using api::Operation;
using api::Path;

// The road fills in the two texts only for a body that it could not read, and then the HTTP status stands in.
orbisk::Error ProblemOf(int status, const std::function<void(const api::ProblemSlots&)>& fill) {
  Error problem;
  std::string title;
  std::string detail;
  fill({record::TypeOf<Error>(), &problem, title, detail});
  if (!title.empty()) std::tie(problem.Status, problem.Title, problem.Detail) = std::tie(status, title, detail);
  return orbisk::Error::Of(std::move(problem));
}

// A returned policy as the answer gives it, to be decoded by its flag "video".
struct PolicyDocument {
  Json json;

  // Null is an empty map, which the flag's check then refuses.
  Status DecodeJson(const Json& value) {
    if (!value.IsObject() && !value.IsNull()) return orbisk::Error("a policy is a JSON object");
    json = value;
    return {};
  }
  Json EncodeJson() const { return json; }
  bool operator==(const PolicyDocument&) const = default;
};

Operation OfPolicy(const api::OperationSentinel& sentinel, const auto& request) {
  Operation operation(sentinel);
  operation.Check(request).Header("Contract", request.ContractID).Header("Policy-Set", request.PolicySetID);
  return operation;
}

// The policy-set operations read their paths back as URLs before they send them.
constexpr std::string_view kSetPathFailure = "failed to parse url";

api::Url SetPath(std::string_view network, std::string_view id) {
  if (network.empty()) return Path("/imaging/v2/policysets/{}", id);
  return Path("/imaging/v2/network/{}/policysets/{}", network, id);
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Media Policy Manager",
                            .problem = ProblemOf,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed",
                            .findings = api::Findings::kListedBelow}) {}

Result<ListPoliciesResponse> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  return Call<ListPoliciesResponse>(
      ctx, OfPolicy(ErrListPolicies, request).Get(Path("/imaging/v2/network/{}/policies/", request.Network)));
}

Result<PolicyOutput> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  const auto document = TRY(Call<PolicyDocument>(
      ctx, OfPolicy(ErrGetPolicy, request)
               .Get(Path("/imaging/v2/network/{}/policies/{}", request.Network, request.PolicyID))));
  return UnmarshalPolicyOutput(document.json);
}

Result<PolicyResponse> Client::UpsertPolicy(const Context& ctx, const UpsertPolicyRequest& request) const {
  return Call<PolicyResponse>(ctx,
                              OfPolicy(ErrUpsertPolicy, request)
                                  .Put(Path("/imaging/v2/network/{}/policies/{}", request.Network, request.PolicyID))
                                  .Body(request.Policy)
                                  .Accept({200, 201}));
}

Result<PolicyResponse> Client::DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const {
  return Call<PolicyResponse>(
      ctx, OfPolicy(ErrDeletePolicy, request)
               .Delete(Path("/imaging/v2/network/{}/policies/{}", request.Network, request.PolicyID)));
}

Result<GetPolicyHistoryResponse> Client::GetPolicyHistory(const Context& ctx,
                                                          const GetPolicyHistoryRequest& request) const {
  return Call<GetPolicyHistoryResponse>(
      ctx, OfPolicy(ErrGetPolicyHistory, request)
               .Get(Path("/imaging/v2/network/{}/policies/history/{}", request.Network, request.PolicyID)));
}

Result<PolicyResponse> Client::RollbackPolicy(const Context& ctx, const RollbackPolicyRequest& request) const {
  return Call<PolicyResponse>(
      ctx, OfPolicy(ErrRollbackPolicy, request)
               .Put(Path("/imaging/v2/network/{}/policies/rollback/{}", request.Network, request.PolicyID)));
}

Result<std::vector<PolicySet>> Client::ListPolicySets(const Context& ctx, const ListPolicySetsRequest& request) const {
  const api::Url url = request.Network.empty() ? Path("/imaging/v2/policysets/")
                                               : Path("/imaging/v2/network/{}/policysets/", request.Network);
  return Call<std::vector<PolicySet>>(ctx, Operation(ErrListPolicySets)
                                               .Check(request)
                                               .Get(url)
                                               .Header("Contract", request.ContractID)
                                               .BuildFailsAs(kSetPathFailure));
}

Result<PolicySet> Client::GetPolicySet(const Context& ctx, const GetPolicySetRequest& request) const {
  return Call<PolicySet>(ctx, Operation(ErrGetPolicySet)
                                  .Check(request)
                                  .Get(SetPath(request.Network, request.PolicySetID))
                                  .Header("Contract", request.ContractID)
                                  .BuildFailsAs(kSetPathFailure));
}

Result<PolicySet> Client::CreatePolicySet(const Context& ctx, const CreatePolicySetRequest& request) const {
  return Call<PolicySet>(ctx, Operation(ErrCreatePolicySet)
                                  .Check(request)
                                  .Post(Path("/imaging/v2/policysets/"))
                                  .Header("Contract", request.ContractID)
                                  .Body(request.Body)
                                  .Accept({201}));
}

Result<PolicySet> Client::UpdatePolicySet(const Context& ctx, const UpdatePolicySetRequest& request) const {
  return Call<PolicySet>(ctx, Operation(ErrUpdatePolicySet)
                                  .Check(request)
                                  .Put(SetPath("", request.PolicySetID))
                                  .Header("Contract", request.ContractID)
                                  .BuildFailsAs(kSetPathFailure)
                                  .Body(request.Body));
}

Status Client::DeletePolicySet(const Context& ctx, const DeletePolicySetRequest& request) const {
  return Call(ctx, Operation(ErrDeletePolicySet)
                       .Check(request)
                       .Delete(SetPath("", request.PolicySetID))
                       .Header("Contract", request.ContractID)
                       .BuildFailsAs(kSetPathFailure)
                       .Accept({204}));
}

}  // namespace orbisk::imaging
