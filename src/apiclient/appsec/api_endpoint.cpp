#include "apiclient/appsec/api_endpoint.h"

#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url ConstraintsPath(const ApiRequestConstraintsAction& request) {
  if (request.ApiID == 0) {
    return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints", request.ConfigID,
                request.Version, request.PolicyID);
  }
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints/{}", request.ConfigID,
              request.Version, request.PolicyID, request.ApiID);
}

}  // namespace

Result<GetApiEndpointsResponse> Client::GetApiEndpoints(const Context& ctx,
                                                        const GetApiEndpointsRequest& request) const {
  const api::Url url = request.PolicyID.empty()
                           ? Path("/appsec/v1/configs/{}/versions/{}/api-endpoints", request.ConfigID, request.Version)
                           : Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-endpoints",
                                  request.ConfigID, request.Version, request.PolicyID);
  auto answer = TRY(Call<GetApiEndpointsResponse>(ctx, api::Operation("GetApiEndpoints").Check(request).Get(url)));
  if (request.Name.empty()) return answer;
  return GetApiEndpointsResponse{Filtered(std::move(answer.APIEndpoints), [&](const ApiEndpointDetail& endpoint) {
    return endpoint.Name == request.Name;
  })};
}

Result<GetApiRequestConstraintsResponse> Client::GetApiRequestConstraints(
    const Context& ctx, const GetApiRequestConstraintsRequest& request) const {
  auto answer = TRY(Call<GetApiRequestConstraintsResponse>(
      ctx, api::Operation("GetApiRequestConstraints")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/api-request-constraints",
                         request.ConfigID, request.Version, request.PolicyID))));
  if (request.ApiID == 0) return answer;
  return GetApiRequestConstraintsResponse{Filtered(
      std::move(answer.APIEndpoints), [&](const ApiEndpoint& endpoint) { return endpoint.ID == request.ApiID; })};
}

Result<UpdateApiRequestConstraintsResponse> Client::UpdateApiRequestConstraints(
    const Context& ctx, const UpdateApiRequestConstraintsRequest& request) const {
  return Call<UpdateApiRequestConstraintsResponse>(ctx, api::Operation("UpdateApiRequestConstraints")
                                                            .Check(request)
                                                            .Put(ConstraintsPath(request))
                                                            .Body(request)
                                                            .Accept({200, 201}));
}

Result<RemoveApiRequestConstraintsResponse> Client::RemoveApiRequestConstraints(
    const Context& ctx, const RemoveApiRequestConstraintsRequest& request) const {
  return Call<RemoveApiRequestConstraintsResponse>(ctx, api::Operation("RemoveApiRequestConstraints")
                                                            .Check(request)
                                                            .Put(ConstraintsPath(request))
                                                            .Body(request)
                                                            .Accept({200, 201}));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetApiEndpointsResponse>();

}  // namespace orbisk::record
