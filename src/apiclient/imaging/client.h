// The client of the image and video policy API. It holds no state and may be used from several threads.
// A refusal carries the API's Error record; an operation's own sentinel is found only in a failure that came before
// any answer, and a request that fails its rules wraps api::ErrStructValidation.
#pragma once

#include <vector>

#include "apiclient/imaging/policy_set.h"
#include "apiclient/imaging/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::imaging {

inline constexpr api::OperationSentinel ErrCreatePolicySet{"CreatePolicySet", "create policy set"};
inline constexpr api::OperationSentinel ErrDeletePolicy{"DeletePolicy", "delete policy"};
inline constexpr api::OperationSentinel ErrDeletePolicySet{"DeletePolicySet", "delete policy set"};
inline constexpr api::OperationSentinel ErrGetPolicy{"GetPolicy", "get policy"};
inline constexpr api::OperationSentinel ErrGetPolicyHistory{"GetPolicyHistory", "get policy history"};
inline constexpr api::OperationSentinel ErrGetPolicySet{"GetPolicySet", "get policy set"};
inline constexpr api::OperationSentinel ErrListPolicies{"ListPolicies", "list policies"};
inline constexpr api::OperationSentinel ErrListPolicySets{"ListPolicySets", "list policy sets"};
inline constexpr api::OperationSentinel ErrRollbackPolicy{"RollbackPolicy", "rollback policy"};
inline constexpr api::OperationSentinel ErrUpdatePolicySet{"UpdatePolicySet", "update policy set"};
inline constexpr api::OperationSentinel ErrUpsertPolicy{"UpsertPolicy", "upsert policy"};

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<PolicySet> CreatePolicySet(const Context& ctx, const CreatePolicySetRequest& request) const;
  Result<PolicyResponse> DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const;
  Status DeletePolicySet(const Context& ctx, const DeletePolicySetRequest& request) const;
  Result<PolicyOutput> GetPolicy(const Context& ctx, const GetPolicyRequest& request) const;
  Result<GetPolicyHistoryResponse> GetPolicyHistory(const Context& ctx, const GetPolicyHistoryRequest& request) const;
  Result<PolicySet> GetPolicySet(const Context& ctx, const GetPolicySetRequest& request) const;
  Result<ListPoliciesResponse> ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const;
  Result<std::vector<PolicySet>> ListPolicySets(const Context& ctx, const ListPolicySetsRequest& request) const;
  Result<PolicyResponse> RollbackPolicy(const Context& ctx, const RollbackPolicyRequest& request) const;
  Result<PolicySet> UpdatePolicySet(const Context& ctx, const UpdatePolicySetRequest& request) const;
  Result<PolicyResponse> UpsertPolicy(const Context& ctx, const UpsertPolicyRequest& request) const;
};

}  // namespace orbisk::imaging
