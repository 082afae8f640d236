/*
 * Reads the API endpoints of a configuration version or policy, and reads and writes the request
 * constraints on them. The reads fetch the list that the path names and then narrow it here, by
 * Name or ApiID. The writes instead put the ApiID in the path, so one endpoint or the whole policy
 * is addressed there.
 */
#include "apiclient/appsec/api_endpoint.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kConstraints =
    "/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints";

// Of the configuration version, or of the policy when one is named.
constexpr api::Operation<GetApiEndpointsRequest, GetApiEndpointsResponse> kGetApiEndpoints{
    .op = Get("GetApiEndpoints", "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/api-endpoints"),
    .path = InPolicy};
constexpr api::Operation<GetApiRequestConstraintsRequest, GetApiRequestConstraintsResponse> kGetApiRequestConstraints{
    .op = Get("GetApiRequestConstraints", kConstraints), .path = InPolicy};
// Writes need the optional last part; the read uses kConstraints, which has no place for an ApiID.
constexpr std::string_view kEndpointConstraints =
    "/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints[/{}]";

// Of the policy's every endpoint, or of one when it is named.
template <class Request>
std::vector<std::string> ConstraintsOf(const Request& request) {
  // Zero means no endpoint and must become empty text, which drops the bracketed part. ApiID 9
  // ends the path in /api-request-constraints/9, and 0 ends it in /api-request-constraints rather
  // than in /0.
  return api::Values(request.ConfigID, request.Version, request.PolicyID,
                     request.ApiID == 0 ? "" : std::to_string(request.ApiID));
}

constexpr api::Operation<UpdateApiRequestConstraintsRequest, UpdateApiRequestConstraintsResponse>
    kUpdateApiRequestConstraints{
        .op = Put("UpdateApiRequestConstraints", kEndpointConstraints), .path = ConstraintsOf, .body = api::Itself};
constexpr api::Operation<RemoveApiRequestConstraintsRequest, RemoveApiRequestConstraintsResponse>
    kRemoveApiRequestConstraints{
        .op = Put("RemoveApiRequestConstraints", kEndpointConstraints), .path = ConstraintsOf, .body = api::Itself};

}  // namespace

Result<GetApiEndpointsResponse> Client::GetApiEndpoints(const Context& ctx,
                                                        const GetApiEndpointsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetApiEndpoints, request));
  if (request.Name.empty()) return answer;
  // The match is exact and case counts: "shop" keeps neither "Shop" nor "shop-v2". The request's
  // ID plays no part in it.
  return GetApiEndpointsResponse{Filtered(std::move(answer.APIEndpoints), [&](const ApiEndpointDetail& endpoint) {
    return endpoint.Name == request.Name;
  })};
}

Result<GetApiRequestConstraintsResponse> Client::GetApiRequestConstraints(
    const Context& ctx, const GetApiRequestConstraintsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetApiRequestConstraints, request));
  if (request.ApiID == 0) return answer;
  // An ApiID that the list lacks is not reported as an error.
  return GetApiRequestConstraintsResponse{Filtered(
      std::move(answer.APIEndpoints), [&](const ApiEndpoint& endpoint) { return endpoint.ID == request.ApiID; })};
}

Result<UpdateApiRequestConstraintsResponse> Client::UpdateApiRequestConstraints(
    const Context& ctx, const UpdateApiRequestConstraintsRequest& request) const {
  return Call(ctx, kUpdateApiRequestConstraints, request);
}

Result<UpdateApiRequestConstraintsResponse> Client::RemoveApiRequestConstraints(
    const Context& ctx, const RemoveApiRequestConstraintsRequest& request) const {
  // Action goes out as the caller set it; nothing here turns a removal into "none".
  return Call(ctx, kRemoveApiRequestConstraints, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

// Pairs with the extern declaration in the header: without this definition, files that use the
// table can fail to link.
template const Type& TypeOf<appsec::GetApiEndpointsResponse>();

}  // namespace orbisk::record
