// The client of version 3 of the edge-logic policy API, which manages shared policies. It shares only the session
// with the version-2 client. Failures are worded as there; a policy that GetPolicy does not find is ErrPolicyNotFound.
// It holds no state and retries nothing, so any number of callbacks may use clients at once.
#pragma once

#include <vector>

#include "apiclient/flexrules/shared_policies.h"
#include "apiclient/road/client.h"

namespace orbisk::flexrules::v3 {

using api::OperationSentinel;

inline constexpr Sentinel ErrPolicyNotFound{"policy not found"};

inline constexpr OperationSentinel ErrActivatePolicy{"ActivatePolicy", "activate policy"};
inline constexpr OperationSentinel ErrClonePolicy{"ClonePolicy", "clone policy"};
inline constexpr OperationSentinel ErrCreatePolicyVersion{"CreatePolicyVersion", "create policy versions"};
inline constexpr OperationSentinel ErrCreateSharedPolicy{"CreatePolicy", "create shared policy"};
inline constexpr OperationSentinel ErrDeactivatePolicy{"DeactivatePolicy", "deactivate policy"};
inline constexpr OperationSentinel ErrDeletePolicyVersion{"DeletePolicyVersion", "delete policy versions"};
inline constexpr OperationSentinel ErrDeleteSharedPolicy{"DeletePolicy", "delete shared policy"};
inline constexpr OperationSentinel ErrGetPolicyActivation{"GetPolicyActivation", "get policy activation"};
inline constexpr OperationSentinel ErrGetPolicyVersion{"GetPolicyVersion", "get policy versions"};
inline constexpr OperationSentinel ErrGetSharedPolicy{"GetPolicy", "get shared policy"};
inline constexpr OperationSentinel ErrListActivePolicyProperties{"ListActivePolicyProperties",
                                                                 "list active policy properties"};
inline constexpr OperationSentinel ErrListFlexrules{"ListFlexrules", "list flexrules"};
inline constexpr OperationSentinel ErrListPolicyActivations{"ListPolicyActivations", "list policy activations"};
inline constexpr OperationSentinel ErrListPolicyVersions{"ListPolicyVersions", "list policy versions"};
inline constexpr OperationSentinel ErrListSharedPolicies{"ListPolicies", "list shared policies"};
inline constexpr OperationSentinel ErrUpdatePolicyVersion{"UpdatePolicyVersion", "update policy versions"};
inline constexpr OperationSentinel ErrUpdateSharedPolicy{"UpdatePolicy", "update shared policy"};

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // 202 alone is success.
  Result<PolicyActivation> ActivatePolicy(const Context& ctx, const ActivatePolicyRequest& request) const;
  Result<Policy> ClonePolicy(const Context& ctx, const ClonePolicyRequest& request) const;
  Result<Policy> CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const;
  Result<PolicyVersion> CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const;
  Result<PolicyActivation> DeactivatePolicy(const Context& ctx, const DeactivatePolicyRequest& request) const;
  Status DeletePolicy(const Context& ctx, const DeletePolicyRequest& request) const;
  Status DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const;
  // A 404 is ErrPolicyNotFound, which matches api::ErrNotFound too and quotes the Problem without holding it.
  Result<Policy> GetPolicy(const Context& ctx, const GetPolicyRequest& request) const;
  Result<PolicyActivation> GetPolicyActivation(const Context& ctx, const GetPolicyActivationRequest& request) const;
  Result<PolicyVersion> GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const;
  Result<ListActivePolicyPropertiesResponse> ListActivePolicyProperties(
      const Context& ctx, const ListActivePolicyPropertiesRequest& request) const;
  Result<std::vector<ListFlexrulesItem>> ListFlexrules(const Context& ctx) const;
  Result<ListPoliciesResponse> ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const;
  Result<PolicyActivations> ListPolicyActivations(const Context& ctx,
                                                  const ListPolicyActivationsRequest& request) const;
  Result<v3::ListPolicyVersions> ListPolicyVersions(const Context& ctx, const ListPolicyVersionsRequest& request) const;
  Result<Policy> UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const;
  Result<PolicyVersion> UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const;
  // What CreatePolicyVersion would refuse of this content, in the same words, before the policy that it goes into is
  // made: so that a policy is made only when its first version can be written. The policy's ID is not checked.
  Status CheckCreatePolicyVersion(const struct CreatePolicyVersion& content) const;
};

}  // namespace orbisk::flexrules::v3
