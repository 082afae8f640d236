/*
 * Turns typed requests into HTTP calls to the Flexrules API for policies, their versions and
 * activations, origins and load balancers. An Op row holds what is fixed about an operation, such
 * as its method, path template, accepted statuses and error sentinel, and the method that uses it
 * adds path values, query and body. A value passed as .checked is validated as part of the call.
 * The Check methods use the same rows through Check instead of Call, so a request can be judged
 * ahead of time. The file keeps no mutable state.
 */
#include "apiclient/flexrules/client.h"

#include "apiclient/flexrules/load_balancers.h"
#include "apiclient/flexrules/origins.h"
#include "apiclient/flexrules/policies.h"
#include "apiclient/flexrules/versions.h"

namespace orbisk::flexrules {
namespace {

using api::Findings;
using api::Refusal;

// Each {} is filled in order from api::Values, so the number of values in a call must match its
// template. Lists and creations use the collection path, while operations on one item use the path
// that ends in its ID or version.
constexpr std::string_view kPolicies = "/flexrules/api/v2/policies";
constexpr std::string_view kPolicy = "/flexrules/api/v2/policies/{}";
constexpr std::string_view kVersions = "/flexrules/api/v2/policies/{}/versions";
constexpr std::string_view kVersion = "/flexrules/api/v2/policies/{}/versions/{}";
constexpr std::string_view kOrigins = "/flexrules/api/v2/origins";
constexpr std::string_view kOrigin = "/flexrules/api/v2/origins/{}";
constexpr std::string_view kOriginVersions = "/flexrules/api/v2/origins/{}/versions";
constexpr std::string_view kOriginVersion = "/flexrules/api/v2/origins/{}/versions/{}";
constexpr std::string_view kOriginActivations = "/flexrules/api/v2/origins/{}/activations";

// Every status of success or redirection that has a name.
constexpr int kSuccessOrRedirection[] = {200, 201, 202, 203, 204, 205, 206, 207, 208,
                                         226, 300, 301, 302, 303, 304, 305, 307, 308};

// Policies.
constexpr api::Op kListPolicies{.sentinel = &ErrListPolicies, .method = "GET", .path = kPolicies};
// The sentinel ties a failure to its operation, so a caller can tell a failed GetPolicy from a
// failed ListPolicies.
constexpr api::Op kGetPolicy{.sentinel = &ErrGetPolicy, .method = "GET", .path = kPolicy};
// Names its own findings style, kJoined, in place of the kListedBelow that the constructor sets
// for the client. Only creating and updating a policy do so, which changes how their validation
// errors read.
constexpr api::Op kCreatePolicy{
    .sentinel = &ErrCreatePolicy, .method = "POST", .path = kPolicies, .accept = {201}, .findings = Findings::kJoined};
// Expects 204, a reply without content, which fits RemovePolicy returning a bare Status.
constexpr api::Op kRemovePolicy{.sentinel = &ErrRemovePolicy, .method = "DELETE", .path = kPolicy, .accept = {204}};
constexpr api::Op kUpdatePolicy{
    .sentinel = &ErrUpdatePolicy, .method = "PUT", .path = kPolicy, .findings = Findings::kJoined};

// Versions.
constexpr api::Op kListPolicyVersions{.sentinel = &ErrListPolicyVersions, .method = "GET", .path = kVersions};
constexpr api::Op kGetPolicyVersion{.sentinel = &ErrGetPolicyVersion, .method = "GET", .path = kVersion};
// Shares its path with kListPolicyVersions, and only the HTTP method tells the two apart.
constexpr api::Op kCreatePolicyVersion{
    .sentinel = &ErrCreatePolicyVersion, .method = "POST", .path = kVersions, .accept = {201}};
constexpr api::Op kDeletePolicyVersion{
    .sentinel = &ErrDeletePolicyVersion, .method = "DELETE", .path = kVersion, .accept = {204}};
// Names no findings style, so errors in a version follow the client's setting, unlike those of
// kUpdatePolicy.
constexpr api::Op kUpdatePolicyVersion{.sentinel = &ErrUpdatePolicyVersion, .method = "PUT", .path = kVersion};

// Activations and properties.
constexpr api::Op kListPolicyActivations{
    .sentinel = &ErrListPolicyActivations, .method = "GET", .path = "/flexrules/api/v2/policies/{}/activations"};
// The empty accept list leaves the decision to accept_more, whose 18 statuses run from 200 to 308
// with gaps: 202 and 302 count as success, 209 and 306 do not. This row also has its own text for
// a URL that can't be built and its own way to report a refusal.
constexpr api::Op kActivatePolicyVersion{.sentinel = &ErrActivatePolicyVersion,
                                         .method = "POST",
                                         .path = "/flexrules/api/v2/policies/{}/versions/{}/activations",
                                         .accept = {},
                                         .accept_more = kSuccessOrRedirection,
                                         .build_failure = "failed to create POST URI",
                                         .refusal = Refusal::kQuoted};
constexpr api::Op kGetPolicyProperties{
    .sentinel = &ErrGetPolicyProperties, .method = "GET", .path = "/flexrules/api/v2/policies/{}/properties"};
// The fixed async=true goes out with each deletion, together with the network that
// DeletePolicyProperty may add. The caller has no say in it.
constexpr api::Op kDeletePolicyProperty{.sentinel = &ErrDeletePolicyProperty,
                                        .method = "DELETE",
                                        .path = "/flexrules/api/v2/policies/{}/properties/{}",
                                        .query = "async=true",
                                        .accept = {204},
                                        .refusal = Refusal::kStatusAlone};

// Origins.
constexpr api::Op kListOrigins{.sentinel = &ErrListOrigins, .method = "GET", .path = kOrigins};
// An empty ID would ask for the list of origins instead; the road sends no path with an empty segment.
constexpr api::Op kGetOrigin{.sentinel = &ErrGetOrigin, .method = "GET", .path = kOrigin};
// The only origin row that expects 201. kUpdateOrigin names no accepted status and so relies on
// the default of Op.
constexpr api::Op kCreateOrigin{.sentinel = &ErrCreateOrigin, .method = "POST", .path = kOrigins, .accept = {201}};
constexpr api::Op kUpdateOrigin{.sentinel = &ErrUpdateOrigin, .method = "PUT", .path = kOrigin};

// Load-balancer versions and activations.
constexpr api::Op kActivateLoadBalancerVersion{
    .sentinel = &ErrActivateLoadBalancerVersion, .method = "POST", .path = kOriginActivations};
// A new version is posted to the origin's list of versions, so the path has no version number.
constexpr api::Op kCreateLoadBalancerVersion{
    .sentinel = &ErrCreateLoadBalancerVersion, .method = "POST", .path = kOriginVersions, .accept = {201}};
constexpr api::Op kGetLoadBalancerVersion{
    .sentinel = &ErrGetLoadBalancerVersion, .method = "GET", .path = kOriginVersion};
constexpr api::Op kListLoadBalancerActivations{
    .sentinel = &ErrListLoadBalancerActivations, .method = "GET", .path = kOriginActivations};
// includeModel=true is fixed here, and that is why ListLoadBalancerVersions builds no query of its
// own.
constexpr api::Op kListLoadBalancerVersions{
    .sentinel = &ErrListLoadBalancerVersions, .method = "GET", .path = kOriginVersions, .query = "includeModel=true"};
constexpr api::Op kUpdateLoadBalancerVersion{
    .sentinel = &ErrUpdateLoadBalancerVersion, .method = "PUT", .path = kOriginVersion};

}  // namespace

// These settings serve the rows that don't name their own, as kActivatePolicyVersion does for
// build_failure. Changing one here alters the messages of the other operations. Problem is the
// type in which an error reply is read.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Flexrules",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = Findings::kListedBelow}) {}

// Policies.

Result<std::vector<Policy>> Client::ListPolicies(const Context& ctx, const ListPoliciesRequest& request) const {
  // Add sends a value whatever it is, so offset=0 and includeDeleted=false appear in the URL.
  // AddIfPresent skips an absent optional, so a filter that was not given differs from one given
  // as zero.
  return Call<std::vector<Policy>>(ctx, kListPolicies,
                                   {.query = api::Query()
                                                 .AddIfPresent("flexruleId", request.FlexruleID)
                                                 .AddIfPresent("pageSize", request.PageSize)
                                                 .Add("offset", request.Offset)
                                                 .Add("includeDeleted", request.IncludeDeleted)});
}

Result<Policy> Client::GetPolicy(const Context& ctx, const GetPolicyRequest& request) const {
  // No .checked here, so the request's own rules, if it has some, are not applied. The ID goes
  // straight into the path.
  return Call<Policy>(ctx, kGetPolicy, {.path = api::Values(request.PolicyID)});
}

Result<Policy> Client::CreatePolicy(const Context& ctx, const CreatePolicyRequest& request) const {
  // The request is both the thing validated and the JSON body, so a field added to it and its
  // FIELDS is also sent to the API.
  return Call<Policy>(ctx, kCreatePolicy, {.checked = request, .body = request});
}

// Borrows GetPolicyRequest, since the policy ID is all that a removal needs.
Status Client::RemovePolicy(const Context& ctx, const GetPolicyRequest& request) const {
  return Call(ctx, kRemovePolicy, {.path = api::Values(request.PolicyID)});
}

Result<Policy> Client::UpdatePolicy(const Context& ctx, const UpdatePolicyRequest& request) const {
  // The whole request is checked, but only Body is sent, and PolicyID serves the path alone.
  return Call<Policy>(ctx, kUpdatePolicy,
                      {.checked = request, .path = api::Values(request.PolicyID), .body = request.Body});
}

// Versions.

Result<std::vector<PolicyVersion>> Client::ListPolicyVersions(const Context& ctx,
                                                              const ListPolicyVersionsRequest& request) const {
  // The three include flags and the offset are always sent, so false is stated outright and not
  // left to a default of the API. Only pageSize may be missing.
  return Call<std::vector<PolicyVersion>>(ctx, kListPolicyVersions,
                                          {.checked = request,
                                           .path = api::Values(request.PolicyID),
                                           .query = api::Query()
                                                        .Add("offset", request.Offset)
                                                        .Add("includeRules", request.IncludeRules)
                                                        .Add("includeDeleted", request.IncludeDeleted)
                                                        .Add("includeActivations", request.IncludeActivations)
                                                        .AddIfPresent("pageSize", request.PageSize)});
}

Result<PolicyVersion> Client::GetPolicyVersion(const Context& ctx, const GetPolicyVersionRequest& request) const {
  // The policy comes before the version, as in the path template. omitRules is sent even when it
  // is false.
  return Call<PolicyVersion>(ctx, kGetPolicyVersion,
                             {.path = api::Values(request.PolicyID, request.Version),
                              .query = api::Query().Add("omitRules", request.OmitRules)});
}

Result<PolicyVersion> Client::CreatePolicyVersion(const Context& ctx, const CreatePolicyVersionRequest& request) const {
  // Unlike CreatePolicy, this needs the ID of an existing policy, so the content sits in Body,
  // apart from the path value.
  return Call<PolicyVersion>(ctx, kCreatePolicyVersion,
                             {.checked = request, .path = api::Values(request.PolicyID), .body = request.Body});
}

// Deletes one version by policy ID and number, leaving the policy itself to RemovePolicy.
Status Client::DeletePolicyVersion(const Context& ctx, const DeletePolicyVersionRequest& request) const {
  return Call(ctx, kDeletePolicyVersion, {.path = api::Values(request.PolicyID, request.Version)});
}

Result<PolicyVersion> Client::UpdatePolicyVersion(const Context& ctx, const UpdatePolicyVersionRequest& request) const {
  // Replaces the content of an existing version. Policy ID and version come from the request and
  // pick the target, so a version number is never part of what Body changes.
  return Call<PolicyVersion>(
      ctx, kUpdatePolicyVersion,
      {.checked = request, .path = api::Values(request.PolicyID, request.Version), .body = request.Body});
}

// The word struct is needed: within Client the plain name UpdatePolicyVersion means the method,
// which hides the type. Using the row of the real update keeps the error sentinel the same for
// both.
Status Client::CheckUpdatePolicyVersion(const struct UpdatePolicyVersion& content) const {
  return Check(kUpdatePolicyVersion, {.checked = content});  // The request's own fields have no rules.
}

// Activations and properties.

Result<std::vector<PolicyActivation>> Client::ListPolicyActivations(const Context& ctx,
                                                                    const ListPolicyActivationsRequest& request) const {
  // Both filters are optional: an empty network or property name is left out of the query, which
  // then covers all of them. Network has a type of its own and is converted to text for the query.
  return Call<std::vector<PolicyActivation>>(ctx, kListPolicyActivations,
                                             {.checked = request,
                                              .path = api::Values(request.PolicyID),
                                              .query = api::Query()
                                                           .AddIfSet("network", std::string(request.Network))
                                                           .AddIfSet("propertyName", request.PropertyName)});
}

Result<std::vector<PolicyActivation>> Client::ActivatePolicyVersion(const Context& ctx,
                                                                    const ActivatePolicyVersionRequest& request) const {
  // The reply is a list of activations, not a single one. The network and the properties concerned
  // are not in the path, so whatever the caller chooses has to be in RequestBody.
  return Call<std::vector<PolicyActivation>>(
      ctx, kActivatePolicyVersion,
      {.checked = request, .path = api::Values(request.PolicyID, request.Version), .body = request.RequestBody});
}

Result<std::map<std::string, PolicyProperty>> Client::GetPolicyProperties(
    const Context& ctx, const GetPolicyPropertiesRequest& request) const {
  // The reply is a JSON object read into a std::map, so iteration follows the sorted keys and not
  // the order of the reply.
  return Call<std::map<std::string, PolicyProperty>>(ctx, kGetPolicyProperties,
                                                     {.path = api::Values(request.PolicyID)});
}

Status Client::DeletePolicyProperty(const Context& ctx, const DeletePolicyPropertyRequest& request) const {
  // The values must keep the order policy, then property, because swapped IDs would still fill the
  // template. The network narrows the deletion and is joined to the fixed query of the row.
  return Call(ctx, kDeletePolicyProperty,
              {.checked = request,
               .path = api::Values(request.PolicyID, request.PropertyID),
               .query = api::Query().AddIfSet("network", std::string(request.Network))});
}

// Origins.

Result<std::vector<OriginResponse>> Client::ListOrigins(const Context& ctx, const ListOriginsRequest& request) const {
  // An empty Type is left out and so lists origins of every type.
  return Call<std::vector<OriginResponse>>(ctx, kListOrigins,
                                           {.checked = request, .query = api::Query().AddIfSet("type", request.Type)});
}

Result<Origin> Client::GetOrigin(const Context& ctx, const GetOriginRequest& request) const {
  // The row's rule on empty segments is the guard here, as no .checked is passed.
  return Call<Origin>(ctx, kGetOrigin, {.path = api::Values(request.OriginID)});
}

Result<Origin> Client::CreateOrigin(const Context& ctx, const CreateOriginRequest& request) const {
  // The ID of the new origin travels in the body with the other fields, since the path is the
  // plain collection.
  return Call<Origin>(ctx, kCreateOrigin, {.checked = request, .body = request});
}

// Passes the same .checked and .body as CreateOrigin. Keep the two alike, or a request could pass
// this check and then be refused by the call.
Status Client::CheckCreateOrigin(const CreateOriginRequest& request) const {
  return Check(kCreateOrigin, {.checked = request, .body = request});
}

Result<Origin> Client::UpdateOrigin(const Context& ctx, const UpdateOriginRequest& request) const {
  // Only the description is sent as the body, not the whole request. The other field used here,
  // OriginID, belongs to the path.
  return Call<Origin>(ctx, kUpdateOrigin,
                      {.checked = request, .path = api::Values(request.OriginID), .body = request.Description});
}

// The path is given as well, so the check covers the same three inputs as UpdateOrigin and has to
// follow changes made there.
Status Client::CheckUpdateOrigin(const UpdateOriginRequest& request) const {
  return Check(kUpdateOrigin, {.checked = request, .path = api::Values(request.OriginID), .body = request.Description});
}

// Load-balancer versions and activations.

Result<LoadBalancerActivation> Client::ActivateLoadBalancerVersion(
    const Context& ctx, const ActivateLoadBalancerVersionRequest& request) const {
  // async is always stated, true or false, and is the caller's choice, in contrast to
  // DeletePolicyProperty. The path names only the origin, so the version to activate has to be in
  // Params.
  return Call<LoadBalancerActivation>(ctx, kActivateLoadBalancerVersion,
                                      {.checked = request,
                                       .path = api::Values(request.OriginID),
                                       .query = api::Query().Add("async", request.Async),
                                       .body = request.Params});
}

// Looks at the rules of the request alone. Path and body are not given, so a problem in building
// those shows only in the call itself.
Status Client::CheckActivateLoadBalancerVersion(const ActivateLoadBalancerVersionRequest& request) const {
  return Check(kActivateLoadBalancerVersion, {.checked = request});
}

Result<LoadBalancerVersion> Client::CreateLoadBalancerVersion(const Context& ctx,
                                                              const CreateLoadBalancerVersionRequest& request) const {
  // The body is the LoadBalancerVersion within the request, and OriginID stays out of it.
  return Call<LoadBalancerVersion>(
      ctx, kCreateLoadBalancerVersion,
      {.checked = request, .path = api::Values(request.OriginID), .body = request.LoadBalancerVersion});
}

Result<LoadBalancerVersion> Client::GetLoadBalancerVersion(const Context& ctx,
                                                           const GetLoadBalancerVersionRequest& request) const {
  // ShouldValidate becomes the parameter "validate", and AddIfSet sends it only when it is set.
  return Call<LoadBalancerVersion>(ctx, kGetLoadBalancerVersion,
                                   {.checked = request,
                                    .path = api::Values(request.OriginID, request.Version),
                                    .query = api::Query().AddIfSet("validate", request.ShouldValidate)});
}

Result<std::vector<LoadBalancerActivation>> Client::ListLoadBalancerActivations(
    const Context& ctx, const ListLoadBalancerActivationsRequest& request) const {
  // Two kinds of filter meet here: latestOnly and network are dropped when unset, while page and
  // pageSize are dropped only when absent, so a page of 0 that was really given is still sent.
  return Call<std::vector<LoadBalancerActivation>>(ctx, kListLoadBalancerActivations,
                                                   {.checked = request,
                                                    .path = api::Values(request.OriginID),
                                                    .query = api::Query()
                                                                 .AddIfSet("latestOnly", request.LatestOnly)
                                                                 .AddIfSet("network", request.Network)
                                                                 .AddIfPresent("page", request.Page)
                                                                 .AddIfPresent("pageSize", request.PageSize)});
}

Result<std::vector<LoadBalancerVersion>> Client::ListLoadBalancerVersions(
    const Context& ctx, const ListLoadBalancerVersionsRequest& request) const {
  // Takes no paging or filter from the caller: the origin is the only input.
  return Call<std::vector<LoadBalancerVersion>>(ctx, kListLoadBalancerVersions,
                                                {.checked = request, .path = api::Values(request.OriginID)});
}

Result<LoadBalancerVersion> Client::UpdateLoadBalancerVersion(const Context& ctx,
                                                              const UpdateLoadBalancerVersionRequest& request) const {
  // Combines the path of GetLoadBalancerVersion with a body, and takes the same optional
  // "validate" parameter. The version in the path decides which one is overwritten.
  return Call<LoadBalancerVersion>(ctx, kUpdateLoadBalancerVersion,
                                   {.checked = request,
                                    .path = api::Values(request.OriginID, request.Version),
                                    .query = api::Query().AddIfSet("validate", request.ShouldValidate),
                                    .body = request.LoadBalancerVersion});
}

}  // namespace orbisk::flexrules
