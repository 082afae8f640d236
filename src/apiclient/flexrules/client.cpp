#include "apiclient/flexrules/client.h"

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/origins.h"
#include "apiclient/flexrules/policies.h"
#include "apiclient/flexrules/versions.h"

namespace orbisk::flexrules {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

api::Url PolicyPath(int64_t policy_id) { return Path("/flexrules/api/v2/policies/{}", policy_id); }

api::Url VersionPath(int64_t policy_id, int64_t version) {
  return Path("/flexrules/api/v2/policies/{}/versions/{}", policy_id, version);
}

api::Url OriginPath(std::string_view origin_id, std::string_view what) {
  if (what == "versions") return Path("/flexrules/api/v2/origins/{}/versions", origin_id);
  return Path("/flexrules/api/v2/origins/{}/activations", origin_id);
}

api::Url OriginVersionPath(std::string_view origin_id, int64_t version, bool validate) {
  api::Url url = Path("/flexrules/api/v2/origins/{}/versions/{}", origin_id, version);
  if (validate) url.Query("validate", "true");
  return url;
}

template <class T>
api::Url& QueryIfGiven(api::Url& url, std::string_view name, const std::optional<T>& value) {
  return value ? url.Query(name, *value) : url;
}

// A refusal that wraps the sentinel and quotes the record, or gives only its status, where the rest wrap the record.
Error QuotingProblem(const Error& failure, const OperationSentinel& sentinel, bool status_alone) {
  const Problem* problem = failure.As<Problem>();
  if (!problem) return failure;
  if (status_alone) return Errorf("{}: {}", sentinel, problem->StatusCode);
  return Errorf("{}: {}", sentinel, problem->Text());
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Flexrules",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = Findings::kListedBelow}) {}

// Policies.

Result<std::vector<Policy>> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  api::Url url = Path("/flexrules/api/v2/policies");
  QueryIfGiven(url, "flexruleId", request.FlexruleID);
  QueryIfGiven(url, "pageSize", request.PageSize);
  url.Query("offset", request.Offset).Query("includeDeleted", request.IncludeDeleted);
  return Call<std::vector<Policy>>(ctx, Operation(ErrListPolicies).Get(std::move(url)));
}

Result<Policy> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  return Call<Policy>(ctx, Operation(ErrGetPolicy).Get(PolicyPath(request.PolicyID)));
}

Result<Policy> Client::CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const {
  return Call<Policy>(ctx, Operation(ErrCreatePolicy)
                               .Check(request, Findings::kJoined)
                               .Post(Path("/flexrules/api/v2/policies"))
                               .Body(request)
                               .Accept({201}));
}

Status Client::RemovePolicy(const Context& ctx, const GetPolicyRequest& request) const {
  return Call(ctx, Operation(ErrRemovePolicy).Delete(PolicyPath(request.PolicyID)).Accept({204}));
}

Result<Policy> Client::UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const {
  return Call<Policy>(ctx, Operation(ErrUpdatePolicy)
                               .Check(request, Findings::kJoined)
                               .Put(PolicyPath(request.PolicyID))
                               .Body(request.Body));
}

// Versions.

Result<std::vector<PolicyVersion>> Client::ListPolicyVersions(const Context& ctx,
                                                              const ListPolicyVersionsRequest& request) const {
  api::Url url = Path("/flexrules/api/v2/policies/{}/versions", request.PolicyID);
  url.Query("offset", request.Offset)
      .Query("includeRules", request.IncludeRules)
      .Query("includeDeleted", request.IncludeDeleted)
      .Query("includeActivations", request.IncludeActivations);
  QueryIfGiven(url, "pageSize", request.PageSize);
  return Call<std::vector<PolicyVersion>>(ctx, Operation(ErrListPolicyVersions).Check(request).Get(std::move(url)));
}

Result<PolicyVersion> Client::GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const {
  return Call<PolicyVersion>(
      ctx, Operation(ErrGetPolicyVersion)
               .Get(VersionPath(request.PolicyID, request.Version).Query("omitRules", request.OmitRules)));
}

Result<PolicyVersion> Client::CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx, Operation(ErrCreatePolicyVersion)
                                      .Check(request)
                                      .Post(Path("/flexrules/api/v2/policies/{}/versions", request.PolicyID))
                                      .Body(request.Body)
                                      .Accept({201}));
}

Status Client::DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const {
  return Call(ctx,
              Operation(ErrDeletePolicyVersion).Delete(VersionPath(request.PolicyID, request.Version)).Accept({204}));
}

Result<PolicyVersion> Client::UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const {
  return Call<PolicyVersion>(ctx, Operation(ErrUpdatePolicyVersion)
                                      .Check(request)
                                      .Put(VersionPath(request.PolicyID, request.Version))
                                      .Body(request.Body));
}

// Activations and properties.

Result<std::vector<PolicyActivation>> Client::ListPolicyActivations(const Context& ctx,
                                                                    const ListPolicyActivationsRequest& request) const {
  api::Url url = Path("/flexrules/api/v2/policies/{}/activations", request.PolicyID);
  url.QueryIfSet("network", std::string(request.Network)).QueryIfSet("propertyName", request.PropertyName);
  return Call<std::vector<PolicyActivation>>(ctx,
                                             Operation(ErrListPolicyActivations).Check(request).Get(std::move(url)));
}

Result<std::vector<PolicyActivation>> Client::ActivatePolicyVersion(const Context& ctx,
                                                                    const ActivatePolicyVersionRequest& request) const {
  auto activations = Call<std::vector<PolicyActivation>>(
      ctx, Operation(ErrActivatePolicyVersion)
               .BuildFailsAs("failed to create POST URI")
               .Check(request)
               .Post(Path("/flexrules/api/v2/policies/{}/versions/{}/activations", request.PolicyID, request.Version))
               .Body(request.RequestBody)
               .Accept({200, 201, 202, 203, 204, 205, 206, 207, 208, 226, 300, 301, 302, 303, 304, 305, 307, 308}));
  if (!activations.ok()) return QuotingProblem(activations.error(), ErrActivatePolicyVersion, false);
  return activations;
}

Result<std::map<std::string, PolicyProperty>> Client::GetPolicyProperties(
    const Context& ctx, const GetPolicyPropertiesRequest& request) const {
  return Call<std::map<std::string, PolicyProperty>>(
      ctx, Operation(ErrGetPolicyProperties).Get(Path("/flexrules/api/v2/policies/{}/properties", request.PolicyID)));
}

Status Client::DeletePolicyProperty(const Context& ctx, const DeletePolicyPropertyRequest& request) const {
  api::Url url = Path("/flexrules/api/v2/policies/{}/properties/{}", request.PolicyID, request.PropertyID);
  url.Query("async", "true").QueryIfSet("network", std::string(request.Network));
  const Status deleted =
      Call(ctx, Operation(ErrDeletePolicyProperty).Check(request).Delete(std::move(url)).Accept({204}));
  if (!deleted.ok()) return QuotingProblem(deleted.error(), ErrDeletePolicyProperty, true);
  return deleted;
}

// Origins.

Result<std::vector<OriginResponse>> Client::ListOrigins(const Context& ctx, const ListOriginsRequest& request) const {
  return Call<std::vector<OriginResponse>>(
      ctx,
      Operation(ErrListOrigins).Check(request).Get(Path("/flexrules/api/v2/origins").QueryIfSet("type", request.Type)));
}

Result<Origin> Client::GetOrigin(const Context& ctx, const GetOriginRequest& request) const {
  // An empty ID would ask for the list of origins instead; the road sends no path with an empty segment.
  return Call<Origin>(ctx, Operation(ErrGetOrigin).Get(Path("/flexrules/api/v2/origins/{}", request.OriginID)));
}

Result<Origin> Client::CreateOrigin(const Context& ctx, const CreateOriginRequest& request) const {
  return Call<Origin>(
      ctx,
      Operation(ErrCreateOrigin).Check(request).Post(Path("/flexrules/api/v2/origins")).Body(request).Accept({201}));
}

Result<Origin> Client::UpdateOrigin(const Context& ctx, const UpdateOriginRequest& request) const {
  return Call<Origin>(ctx, Operation(ErrUpdateOrigin)
                               .Check(request)
                               .Put(Path("/flexrules/api/v2/origins/{}", request.OriginID))
                               .Body(request.Description));
}

// Load-balancer versions and activations.

Result<LoadBalancerActivation> Client::ActivateLoadBalancerVersion(
    const Context& ctx, const ActivateLoadBalancerVersionRequest& request) const {
  return Call<LoadBalancerActivation>(
      ctx, Operation(ErrActivateLoadBalancerVersion)
               .Check(request)
               .Post(OriginPath(request.OriginID, "activations").Query("async", request.Async))
               .Body(request.Params));
}

Result<LoadBalancerVersion> Client::CreateLoadBalancerVersion(const Context& ctx,
                                                              const CreateLoadBalancerVersionRequest& request) const {
  return Call<LoadBalancerVersion>(ctx, Operation(ErrCreateLoadBalancerVersion)
                                            .Check(request)
                                            .Post(OriginPath(request.OriginID, "versions"))
                                            .Body(request.LoadBalancerVersion)
                                            .Accept({201}));
}

Result<LoadBalancerVersion> Client::GetLoadBalancerVersion(const Context& ctx,
                                                           const GetLoadBalancerVersionRequest& request) const {
  return Call<LoadBalancerVersion>(
      ctx, Operation(ErrGetLoadBalancerVersion)
               .Check(request)
               .Get(OriginVersionPath(request.OriginID, request.Version, request.ShouldValidate)));
}

Result<std::vector<LoadBalancerActivation>> Client::ListLoadBalancerActivations(
    const Context& ctx, const ListLoadBalancerActivationsRequest& request) const {
  api::Url url = OriginPath(request.OriginID, "activations");
  url.QueryIfSet("latestOnly", request.LatestOnly).QueryIfSet("network", request.Network);
  QueryIfGiven(url, "page", request.Page);
  QueryIfGiven(url, "pageSize", request.PageSize);
  return Call<std::vector<LoadBalancerActivation>>(
      ctx, Operation(ErrListLoadBalancerActivations).Check(request).Get(std::move(url)));
}

Result<std::vector<LoadBalancerVersion>> Client::ListLoadBalancerVersions(
    const Context& ctx, const ListLoadBalancerVersionsRequest& request) const {
  return Call<std::vector<LoadBalancerVersion>>(
      ctx, Operation(ErrListLoadBalancerVersions)
               .Check(request)
               .Get(OriginPath(request.OriginID, "versions").Query("includeModel", "true")));
}

Result<LoadBalancerVersion> Client::UpdateLoadBalancerVersion(const Context& ctx,
                                                              const UpdateLoadBalancerVersionRequest& request) const {
  return Call<LoadBalancerVersion>(
      ctx, Operation(ErrUpdateLoadBalancerVersion)
               .Check(request)
               .Put(OriginVersionPath(request.OriginID, request.Version, request.ShouldValidate))
               .Body(request.LoadBalancerVersion));
}

}  // namespace orbisk::flexrules
