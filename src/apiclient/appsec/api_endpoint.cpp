#include "apiclient/appsec/api_endpoint.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kConstraints =
    "/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints";

// Of the configuration version, or of the policy when one is named.
constexpr api::Op kGetApiEndpoints =
    Get("GetApiEndpoints", "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/api-endpoints");
constexpr api::Op kGetApiRequestConstraints = Get("GetApiRequestConstraints", kConstraints);
// Of the policy's every endpoint, or of one when it is named.
constexpr api::Op kUpdateApiRequestConstraints = Put("UpdateApiRequestConstraints",
                                                     "/appsec/v1/configs/{}/versions/{}/security-policies/{}/"
                                                     "api-request-constraints[/{}]");
constexpr api::Op kRemoveApiRequestConstraints{.name = "RemoveApiRequestConstraints",
                                               .method = kUpdateApiRequestConstraints.method,
                                               .path = kUpdateApiRequestConstraints.path,
                                               .accept = {200, 201}};

std::vector<std::string> ConstraintsOf(const ApiRequestConstraintsAction& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID,
                     request.ApiID == 0 ? "" : std::to_string(request.ApiID));
}

}  // namespace

Result<GetApiEndpointsResponse> Client::GetApiEndpoints(const Context& ctx,
                                                        const GetApiEndpointsRequest& request) const {
  auto answer =
      TRY(Call<GetApiEndpointsResponse>(ctx, kGetApiEndpoints, {.checked = request, .path = InPolicy(request)}));
  if (request.Name.empty()) return answer;
  return GetApiEndpointsResponse{Filtered(std::move(answer.APIEndpoints), [&](const ApiEndpointDetail& endpoint) {
    return endpoint.Name == request.Name;
  })};
}

Result<GetApiRequestConstraintsResponse> Client::GetApiRequestConstraints(
    const Context& ctx, const GetApiRequestConstraintsRequest& request) const {
  auto answer = TRY(Call<GetApiRequestConstraintsResponse>(ctx, kGetApiRequestConstraints,
                                                           {.checked = request, .path = InPolicy(request)}));
  if (request.ApiID == 0) return answer;
  return GetApiRequestConstraintsResponse{Filtered(
      std::move(answer.APIEndpoints), [&](const ApiEndpoint& endpoint) { return endpoint.ID == request.ApiID; })};
}

Result<UpdateApiRequestConstraintsResponse> Client::UpdateApiRequestConstraints(
    const Context& ctx, const UpdateApiRequestConstraintsRequest& request) const {
  return Call<UpdateApiRequestConstraintsResponse>(
      ctx, kUpdateApiRequestConstraints, {.checked = request, .path = ConstraintsOf(request), .body = request});
}

Result<RemoveApiRequestConstraintsResponse> Client::RemoveApiRequestConstraints(
    const Context& ctx, const RemoveApiRequestConstraintsRequest& request) const {
  return Call<RemoveApiRequestConstraintsResponse>(
      ctx, kRemoveApiRequestConstraints, {.checked = request, .path = ConstraintsOf(request), .body = request});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetApiEndpointsResponse>();

}  // namespace orbisk::record
