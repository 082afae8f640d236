#include "apiclient/appsec/hostname.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url SelectedPath(const SelectedHostnames& request) {
  return Path("/appsec/v1/configs/{}/versions/{}/selected-hostnames", request.ConfigID, request.Version);
}

api::Url VantelPath(int config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/vantel-selected-hostnames", config_id, version,
              policy_id);
}

}  // namespace

// Logged with a second "s", as it always has been.
Result<GetSelectableHostnamesResponse> Client::GetSelectableHostnames(
    const Context& ctx, const GetSelectableHostnamesRequest& request) const {
  const api::Url url =
      request.ConfigID != 0
          ? Path("/appsec/v1/configs/{}/versions/{}/selectable-hostnames", request.ConfigID, request.Version)
          : Path("/appsec/v1/contracts/{}/groups/{}/selectable-hostnames", request.ContractID, request.GroupID);
  return Call<GetSelectableHostnamesResponse>(ctx, api::Operation("GetSelectableHostnamess")
                                                       .BuildFailsAs("failed to create GetSelectableHostnames request")
                                                       .SendFailsAs("get selectable hostnames request failed")
                                                       .Get(url));
}

Result<GetSelectedHostnameResponse> Client::GetSelectedHostname(const Context& ctx,
                                                                const GetSelectedHostnameRequest& request) const {
  return Call<GetSelectedHostnameResponse>(
      ctx, api::Operation("GetSelectedHostname").Check(request).Get(SelectedPath(request)));
}

Result<GetSelectedHostnamesResponse> Client::GetSelectedHostnames(const Context& ctx,
                                                                  const GetSelectedHostnamesRequest& request) const {
  return Call<GetSelectedHostnamesResponse>(
      ctx, api::Operation("GetSelectedHostnames").Check(request).Get(SelectedPath(request)));
}

Result<UpdateSelectedHostnamesResponse> Client::UpdateSelectedHostnames(
    const Context& ctx, const UpdateSelectedHostnamesRequest& request) const {
  return Call<UpdateSelectedHostnamesResponse>(ctx, api::Operation("UpdateSelectedHostnames")
                                                        .Check(request)
                                                        .Put(SelectedPath(request))
                                                        .Body(request)
                                                        .Accept({200, 201}));
}

Result<UpdateSelectedHostnameResponse> Client::UpdateSelectedHostname(
    const Context& ctx, const UpdateSelectedHostnameRequest& request) const {
  return Call<UpdateSelectedHostnameResponse>(ctx, api::Operation("UpdateSelectedHostname")
                                                       .Check(request)
                                                       .Put(SelectedPath(request))
                                                       .Body(request)
                                                       .Accept({200, 201}));
}

Result<GetVantelSelectedHostnamesResponse> Client::GetVantelSelectedHostnames(
    const Context& ctx, const GetVantelSelectedHostnamesRequest& request) const {
  return Call<GetVantelSelectedHostnamesResponse>(
      ctx, api::Operation("GetVantelSelectedHostnames")
               .Check(request)
               .Get(VantelPath(request.ConfigID, request.Version, request.SecurityPolicyID)));
}

Result<UpdateVantelSelectedHostnamesResponse> Client::UpdateVantelSelectedHostnames(
    const Context& ctx, const UpdateVantelSelectedHostnamesRequest& request) const {
  return Call<UpdateVantelSelectedHostnamesResponse>(
      ctx, api::Operation("UpdateVantelSelectedHostnames")
               .Check(request)
               .Put(VantelPath(request.ConfigID, request.Version, request.SecurityPolicyID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetApiHostnameCoverageResponse> Client::GetApiHostnameCoverage(const Context& ctx,
                                                                      const GetApiHostnameCoverageRequest&) const {
  return Call<GetApiHostnameCoverageResponse>(
      ctx, api::Operation("GetApiHostnameCoverage").Get(Path("/appsec/v1/hostname-coverage")));
}

Result<GetApiHostnameCoverageMatchTargetsResponse> Client::GetApiHostnameCoverageMatchTargets(
    const Context& ctx, const GetApiHostnameCoverageMatchTargetsRequest& request) const {
  return Call<GetApiHostnameCoverageMatchTargetsResponse>(
      ctx, api::Operation("GetApiHostnameCoverageMatchTargets")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/hostname-coverage/match-targets", request.ConfigID,
                         request.Version)
                        .Query("hostname", request.Hostname)));
}

Result<GetApiHostnameCoverageOverlappingResponse> Client::GetApiHostnameCoverageOverlapping(
    const Context& ctx, const GetApiHostnameCoverageOverlappingRequest& request) const {
  return Call<GetApiHostnameCoverageOverlappingResponse>(
      ctx, api::Operation("GetApiHostnameCoverageOverlapping")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/hostname-coverage/overlapping", request.ConfigID,
                         request.Version)
                        .Query("hostname", request.Hostname)));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetApiHostnameCoverageResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageMatchTargetsResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageOverlappingResponse>();

}  // namespace orbisk::record
