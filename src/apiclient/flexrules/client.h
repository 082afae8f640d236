// The client of version 2 of the edge-logic policy API: legacy policies, their versions and activations, the
// properties that use them, and load-balancer origins with their versions and activations.
//
// A failure before an answer wraps the operation's sentinel; a refusal begins with the sentinel's text and wraps the
// Problem; a request that fails its rules wraps api::ErrStructValidation. It holds no state and retries nothing, so any
// number of callbacks may use clients at once.
#pragma once

#include "apiclient/flexrules/problem.h"
#include "apiclient/road/client.h"

#include <map>
#include <string>
#include <vector>

namespace orbisk::flexrules {

using api::OperationSentinel;

inline constexpr OperationSentinel ErrActivateLoadBalancerVersion{"ActivateLoadBalancerVersion",
                                                                  "activate load balancer version"};
inline constexpr OperationSentinel ErrActivatePolicyVersion{"ActivatePolicyVersion", "activate policy version"};
inline constexpr OperationSentinel ErrCreateLoadBalancerVersion{"CreateLoadBalancerVersion", "create origin version"};
inline constexpr OperationSentinel ErrCreateOrigin{"CreateOrigin", "create origin"};
inline constexpr OperationSentinel ErrCreatePolicy{"CreatePolicy", "create policy"};
inline constexpr OperationSentinel ErrCreatePolicyVersion{"CreatePolicyVersion", "create policy versions"};
inline constexpr OperationSentinel ErrDeletePolicyProperty{"DeletePolicyProperty", "delete policy property"};
inline constexpr OperationSentinel ErrDeletePolicyVersion{"DeletePolicyVersion", "delete policy versions"};
inline constexpr OperationSentinel ErrGetLoadBalancerVersion{"GetLoadBalancerVersion", "get origin version"};
inline constexpr OperationSentinel ErrGetOrigin{"GetOrigin", "get origin"};
inline constexpr OperationSentinel ErrGetPolicy{"GetPolicy", "get policy"};
inline constexpr OperationSentinel ErrGetPolicyProperties{"GetPolicyProperties", "get policy properties"};
inline constexpr OperationSentinel ErrGetPolicyVersion{"GetPolicyVersion", "get policy versions"};
inline constexpr OperationSentinel ErrListLoadBalancerActivations{"ListLoadBalancerActivations",
                                                                  "list load balancer activations"};
inline constexpr OperationSentinel ErrListLoadBalancerVersions{"ListLoadBalancerVersions", "list origin versions"};
inline constexpr OperationSentinel ErrListOrigins{"ListOrigins", "list origins"};
inline constexpr OperationSentinel ErrListPolicies{"ListPolicies", "list policies"};
inline constexpr OperationSentinel ErrListPolicyActivations{"ListPolicyActivations", "list policy activations"};
inline constexpr OperationSentinel ErrListPolicyVersions{"ListPolicyVersions", "list policy versions"};
inline constexpr OperationSentinel ErrRemovePolicy{"RemovePolicy", "remove policy"};
inline constexpr OperationSentinel ErrUpdateLoadBalancerVersion{"UpdateLoadBalancerVersion", "update origin version"};
inline constexpr OperationSentinel ErrUpdateOrigin{"UpdateOrigin", "update origin"};
inline constexpr OperationSentinel ErrUpdatePolicy{"UpdatePolicy", "update policy"};
inline constexpr OperationSentinel ErrUpdatePolicyVersion{"UpdatePolicyVersion", "update policy versions"};

// Defined in the headers of their areas: policies.h, versions.h, origins.h, load_balancers.h.
struct ActivateLoadBalancerVersionRequest;
struct ActivatePolicyVersionRequest;
struct CreateLoadBalancerVersionRequest;
struct CreateOriginRequest;
struct CreatePolicyRequest;
struct CreatePolicyVersionRequest;
struct DeletePolicyPropertyRequest;
struct DeletePolicyVersionRequest;
struct GetLoadBalancerVersionRequest;
struct GetOriginRequest;
struct GetPolicyRequest;
struct GetPolicyPropertiesRequest;
struct GetPolicyVersionRequest;
struct ListLoadBalancerActivationsRequest;
struct ListLoadBalancerVersionsRequest;
struct ListOriginsRequest;
struct ListPoliciesRequest;
struct ListPolicyActivationsRequest;
struct ListPolicyVersionsRequest;
struct UpdateLoadBalancerVersionRequest;
struct UpdateOriginRequest;
struct UpdatePolicyRequest;
struct UpdatePolicyVersionRequest;
struct UpdatePolicyVersion;
struct LoadBalancerActivation;
struct LoadBalancerVersion;
struct Origin;
struct OriginResponse;
struct Policy;
struct PolicyActivation;
struct PolicyProperty;
struct PolicyVersion;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<LoadBalancerActivation> ActivateLoadBalancerVersion(const Context& ctx,
                                                             const ActivateLoadBalancerVersionRequest& request) const;
  // What ActivateLoadBalancerVersion would refuse of this request, in the same words, before the reads that come first.
  Status CheckActivateLoadBalancerVersion(const ActivateLoadBalancerVersionRequest& request) const;
  // Any status below 400 is success. A refusal wraps the sentinel and quotes the Problem.
  Result<std::vector<PolicyActivation>> ActivatePolicyVersion(const Context& ctx,
                                                              const ActivatePolicyVersionRequest& request) const;
  Result<LoadBalancerVersion> CreateLoadBalancerVersion(const Context& ctx,
                                                        const CreateLoadBalancerVersionRequest& request) const;
  Result<Origin> CreateOrigin(const Context& ctx, const CreateOriginRequest& request) const;
  // What CreateOrigin would refuse of this request, in the same words, before the reads that come first.
  Status CheckCreateOrigin(const CreateOriginRequest& request) const;
  Result<Policy> CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const;
  Result<PolicyVersion> CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const;
  // Asynchronous. A refusal wraps the sentinel and gives the status alone.
  Status DeletePolicyProperty(const Context& ctx, const DeletePolicyPropertyRequest& request) const;
  Status DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const;
  Result<LoadBalancerVersion> GetLoadBalancerVersion(const Context& ctx,
                                                     const GetLoadBalancerVersionRequest& request) const;
  Result<Origin> GetOrigin(const Context& ctx, const GetOriginRequest& request) const;
  Result<Policy> GetPolicy(const Context& ctx, const GetPolicyRequest& request) const;
  // By property name.
  Result<std::map<std::string, PolicyProperty>> GetPolicyProperties(const Context& ctx,
                                                                    const GetPolicyPropertiesRequest& request) const;
  Result<PolicyVersion> GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const;
  Result<std::vector<LoadBalancerActivation>> ListLoadBalancerActivations(
      const Context& ctx, const ListLoadBalancerActivationsRequest& request) const;
  Result<std::vector<LoadBalancerVersion>> ListLoadBalancerVersions(
      const Context& ctx, const ListLoadBalancerVersionsRequest& request) const;
  Result<std::vector<OriginResponse>> ListOrigins(const Context& ctx, const ListOriginsRequest& request) const;
  Result<std::vector<Policy>> ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const;
  Result<std::vector<PolicyActivation>> ListPolicyActivations(const Context& ctx,
                                                              const ListPolicyActivationsRequest& request) const;
  Result<std::vector<PolicyVersion>> ListPolicyVersions(const Context& ctx,
                                                        const ListPolicyVersionsRequest& request) const;
  Status RemovePolicy(const Context& ctx, const GetPolicyRequest& request) const;
  Result<LoadBalancerVersion> UpdateLoadBalancerVersion(const Context& ctx,
                                                        const UpdateLoadBalancerVersionRequest& request) const;
  Result<Origin> UpdateOrigin(const Context& ctx, const UpdateOriginRequest& request) const;
  // What UpdateOrigin would refuse of this request, in the same words, before the reads that come first.
  Status CheckUpdateOrigin(const UpdateOriginRequest& request) const;
  Result<Policy> UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const;
  Result<PolicyVersion> UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const;
  // What UpdatePolicyVersion would refuse of this content, in the same words, before any request: so that a policy is
  // made only when its first version can be written.
  Status CheckUpdatePolicyVersion(const struct UpdatePolicyVersion& content) const;
};

}  // namespace orbisk::flexrules
