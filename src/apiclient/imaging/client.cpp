#include "apiclient/imaging/client.h"

namespace orbisk::imaging {
namespace {

using api::Op;
using api::Values;

// The policy-set operations read their paths back as URLs before they send them.
constexpr std::string_view kSetPathFailure = "failed to parse url";
constexpr std::string_view kPolicy = "/imaging/v2/network/{}/policies/{}";
constexpr std::string_view kSet = "/imaging/v2[/network/{}]/policysets/{}";  // Without a network, on either.
constexpr std::string_view kSetAnywhere = "/imaging/v2/policysets/{}";

constexpr Op kListPolicies{.sentinel = &ErrListPolicies, .method = "GET", .path = "/imaging/v2/network/{}/policies/"};
constexpr Op kGetPolicy{.sentinel = &ErrGetPolicy, .method = "GET", .path = kPolicy};
constexpr Op kUpsertPolicy{.sentinel = &ErrUpsertPolicy, .method = "PUT", .path = kPolicy, .accept = {200, 201}};
constexpr Op kDeletePolicy{.sentinel = &ErrDeletePolicy, .method = "DELETE", .path = kPolicy};
constexpr Op kGetPolicyHistory{
    .sentinel = &ErrGetPolicyHistory, .method = "GET", .path = "/imaging/v2/network/{}/policies/history/{}"};
constexpr Op kRollbackPolicy{
    .sentinel = &ErrRollbackPolicy, .method = "PUT", .path = "/imaging/v2/network/{}/policies/rollback/{}"};
constexpr Op kListPolicySets{.sentinel = &ErrListPolicySets,
                             .method = "GET",
                             .path = "/imaging/v2[/network/{}]/policysets/",
                             .build_failure = kSetPathFailure};
constexpr Op kGetPolicySet{
    .sentinel = &ErrGetPolicySet, .method = "GET", .path = kSet, .build_failure = kSetPathFailure};
constexpr Op kCreatePolicySet{
    .sentinel = &ErrCreatePolicySet, .method = "POST", .path = "/imaging/v2/policysets/", .accept = {201}};
constexpr Op kUpdatePolicySet{
    .sentinel = &ErrUpdatePolicySet, .method = "PUT", .path = kSetAnywhere, .build_failure = kSetPathFailure};
constexpr Op kDeletePolicySet{.sentinel = &ErrDeletePolicySet,
                              .method = "DELETE",
                              .path = kSetAnywhere,
                              .accept = {204},
                              .build_failure = kSetPathFailure};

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

// A policy operation sends the contract and the policy set of its request.
api::Args OfPolicy(const auto& request, std::vector<std::string> path, std::optional<record::Ref> body = {}) {
  return {.checked = request,
          .path = std::move(path),
          .body = body,
          .headers = {{"Contract", request.ContractID}, {"Policy-Set", request.PolicySetID}}};
}

// A policy-set operation sends the contract of its request.
api::Args OfSet(const auto& request, std::vector<std::string> path, std::optional<record::Ref> body = {}) {
  return {.checked = request, .path = std::move(path), .body = body, .headers = {{"Contract", request.ContractID}}};
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Media Policy Manager",
                            .problem = ProblemOf,
                            .build_failure = "failed to create request",
                            .send_failure = "request failed",
                            .findings = api::Findings::kListedBelow}) {}

Result<ListPoliciesResponse> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  return Call<ListPoliciesResponse>(ctx, kListPolicies, OfPolicy(request, Values(request.Network)));
}

Result<PolicyOutput> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  const auto document =
      TRY(Call<PolicyDocument>(ctx, kGetPolicy, OfPolicy(request, Values(request.Network, request.PolicyID))));
  return UnmarshalPolicyOutput(document.json);
}

Result<PolicyResponse> Client::UpsertPolicy(const Context& ctx, const UpsertPolicyRequest& request) const {
  return Call<PolicyResponse>(ctx, kUpsertPolicy,
                              OfPolicy(request, Values(request.Network, request.PolicyID), request.Policy));
}

Result<PolicyResponse> Client::DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const {
  return Call<PolicyResponse>(ctx, kDeletePolicy, OfPolicy(request, Values(request.Network, request.PolicyID)));
}

Result<GetPolicyHistoryResponse> Client::GetPolicyHistory(const Context& ctx,
                                                          const GetPolicyHistoryRequest& request) const {
  return Call<GetPolicyHistoryResponse>(ctx, kGetPolicyHistory,
                                        OfPolicy(request, Values(request.Network, request.PolicyID)));
}

Result<PolicyResponse> Client::RollbackPolicy(const Context& ctx, const RollbackPolicyRequest& request) const {
  return Call<PolicyResponse>(ctx, kRollbackPolicy, OfPolicy(request, Values(request.Network, request.PolicyID)));
}

Result<std::vector<PolicySet>> Client::ListPolicySets(const Context& ctx, const ListPolicySetsRequest& request) const {
  return Call<std::vector<PolicySet>>(ctx, kListPolicySets, OfSet(request, Values(request.Network)));
}

Result<PolicySet> Client::GetPolicySet(const Context& ctx, const GetPolicySetRequest& request) const {
  return Call<PolicySet>(ctx, kGetPolicySet, OfSet(request, Values(request.Network, request.PolicySetID)));
}

Result<PolicySet> Client::CreatePolicySet(const Context& ctx, const CreatePolicySetRequest& request) const {
  return Call<PolicySet>(ctx, kCreatePolicySet, OfSet(request, {}, request.Body));
}

Result<PolicySet> Client::UpdatePolicySet(const Context& ctx, const UpdatePolicySetRequest& request) const {
  return Call<PolicySet>(ctx, kUpdatePolicySet, OfSet(request, Values(request.PolicySetID), request.Body));
}

Status Client::DeletePolicySet(const Context& ctx, const DeletePolicySetRequest& request) const {
  return Call(ctx, kDeletePolicySet, OfSet(request, Values(request.PolicySetID)));
}

}  // namespace orbisk::imaging
