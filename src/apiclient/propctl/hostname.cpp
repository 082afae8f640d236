#include "apiclient/propctl/hostname.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

using api::Operation;
using api::Path;

api::Url HostnamesUrl(const auto& request) {
  return Scoped(Path("/propctl/v1/properties/{}/versions/{}/hostnames", request.PropertyID, request.PropertyVersion),
                request)
      .Query("validateHostnames", request.ValidateHostnames)
      .Query("includeCertStatus", request.IncludeCertStatus);
}

}  // namespace

Result<GetPropertyVersionHostnamesResponse> Client::GetPropertyVersionHostnames(
    const Context& ctx, const GetPropertyVersionHostnamesRequest& request) const {
  return Call<GetPropertyVersionHostnamesResponse>(ctx, Operation(ErrGetPropertyVersionHostnames)
                                                            .CheckFirst(request)
                                                            .Get(HostnamesUrl(request))
                                                            .BuildFailsAs("failed to create request"));
}

Result<UpdatePropertyVersionHostnamesResponse> Client::UpdatePropertyVersionHostnames(
    const Context& ctx, const UpdatePropertyVersionHostnamesRequest& request) const {
  return Call<UpdatePropertyVersionHostnamesResponse>(ctx, Operation(ErrUpdatePropertyVersionHostnames)
                                                               .CheckFirst(request)
                                                               .Put(HostnamesUrl(request))
                                                               .Body(request.Hostnames)
                                                               .BuildFailsAs("failed to create request"));
}

}  // namespace orbisk::propctl
