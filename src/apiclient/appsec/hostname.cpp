#include "apiclient/appsec/hostname.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kSelected = "/appsec/v1/configs/{}/versions/{}/selected-hostnames";
constexpr std::string_view kVantel = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/vantel-selected-hostnames";

// Logged with a second "s", as it always has been. Of a configuration version, or else of a contract and group.
constexpr api::Op kGetSelectableHostnames{.name = "GetSelectableHostnamess",
                                          .method = "GET",
                                          .path = "/appsec/v1/configs/{}/versions/{}/selectable-hostnames",
                                          .build_failure = "failed to create GetSelectableHostnames request",
                                          .send_failure = "get selectable hostnames request failed"};
constexpr api::Op kGetSelectableHostnamesOfGroup{.name = kGetSelectableHostnames.name,
                                                 .method = "GET",
                                                 .path = "/appsec/v1/contracts/{}/groups/{}/selectable-hostnames",
                                                 .build_failure = kGetSelectableHostnames.build_failure,
                                                 .send_failure = kGetSelectableHostnames.send_failure};
constexpr api::Op kGetSelectedHostname = Get("GetSelectedHostname", kSelected);
constexpr api::Op kGetSelectedHostnames = Get("GetSelectedHostnames", kSelected);
constexpr api::Op kUpdateSelectedHostnames = Put("UpdateSelectedHostnames", kSelected);
constexpr api::Op kUpdateSelectedHostname = Put("UpdateSelectedHostname", kSelected);
constexpr api::Op kGetVantelSelectedHostnames = Get("GetVantelSelectedHostnames", kVantel);
constexpr api::Op kUpdateVantelSelectedHostnames = Put("UpdateVantelSelectedHostnames", kVantel);
constexpr api::Op kGetApiHostnameCoverage = Get("GetApiHostnameCoverage", "/appsec/v1/hostname-coverage");
constexpr api::Op kGetApiHostnameCoverageMatchTargets =
    Get("GetApiHostnameCoverageMatchTargets", "/appsec/v1/configs/{}/versions/{}/hostname-coverage/match-targets");
constexpr api::Op kGetApiHostnameCoverageOverlapping =
    Get("GetApiHostnameCoverageOverlapping", "/appsec/v1/configs/{}/versions/{}/hostname-coverage/overlapping");

template <class Request>
std::vector<std::string> InVantelPolicy(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.SecurityPolicyID);
}

}  // namespace

Result<GetSelectableHostnamesResponse> Client::GetSelectableHostnames(
    const Context& ctx, const GetSelectableHostnamesRequest& request) const {
  if (request.ConfigID != 0) {
    return Call<GetSelectableHostnamesResponse>(ctx, kGetSelectableHostnames, {.path = InVersion(request)});
  }
  return Call<GetSelectableHostnamesResponse>(ctx, kGetSelectableHostnamesOfGroup,
                                              {.path = api::Values(request.ContractID, request.GroupID)});
}

Result<GetSelectedHostnameResponse> Client::GetSelectedHostname(const Context& ctx,
                                                                const GetSelectedHostnameRequest& request) const {
  return Call<GetSelectedHostnameResponse>(ctx, kGetSelectedHostname, {.checked = request, .path = InVersion(request)});
}

Result<GetSelectedHostnamesResponse> Client::GetSelectedHostnames(const Context& ctx,
                                                                  const GetSelectedHostnamesRequest& request) const {
  return Call<GetSelectedHostnamesResponse>(ctx, kGetSelectedHostnames,
                                            {.checked = request, .path = InVersion(request)});
}

Result<UpdateSelectedHostnamesResponse> Client::UpdateSelectedHostnames(
    const Context& ctx, const UpdateSelectedHostnamesRequest& request) const {
  return Call<UpdateSelectedHostnamesResponse>(ctx, kUpdateSelectedHostnames,
                                               {.checked = request, .path = InVersion(request), .body = request});
}

Result<UpdateSelectedHostnameResponse> Client::UpdateSelectedHostname(
    const Context& ctx, const UpdateSelectedHostnameRequest& request) const {
  return Call<UpdateSelectedHostnameResponse>(ctx, kUpdateSelectedHostname,
                                              {.checked = request, .path = InVersion(request), .body = request});
}

Result<GetVantelSelectedHostnamesResponse> Client::GetVantelSelectedHostnames(
    const Context& ctx, const GetVantelSelectedHostnamesRequest& request) const {
  return Call<GetVantelSelectedHostnamesResponse>(ctx, kGetVantelSelectedHostnames,
                                                  {.checked = request, .path = InVantelPolicy(request)});
}

Result<UpdateVantelSelectedHostnamesResponse> Client::UpdateVantelSelectedHostnames(
    const Context& ctx, const UpdateVantelSelectedHostnamesRequest& request) const {
  return Call<UpdateVantelSelectedHostnamesResponse>(
      ctx, kUpdateVantelSelectedHostnames, {.checked = request, .path = InVantelPolicy(request), .body = request});
}

Result<GetApiHostnameCoverageResponse> Client::GetApiHostnameCoverage(const Context& ctx,
                                                                      const GetApiHostnameCoverageRequest&) const {
  return Call<GetApiHostnameCoverageResponse>(ctx, kGetApiHostnameCoverage, {});
}

Result<GetApiHostnameCoverageMatchTargetsResponse> Client::GetApiHostnameCoverageMatchTargets(
    const Context& ctx, const GetApiHostnameCoverageMatchTargetsRequest& request) const {
  return Call<GetApiHostnameCoverageMatchTargetsResponse>(
      ctx, kGetApiHostnameCoverageMatchTargets,
      {.checked = request, .path = InVersion(request), .query = {{"hostname", request.Hostname}}});
}

Result<GetApiHostnameCoverageOverlappingResponse> Client::GetApiHostnameCoverageOverlapping(
    const Context& ctx, const GetApiHostnameCoverageOverlappingRequest& request) const {
  return Call<GetApiHostnameCoverageOverlappingResponse>(
      ctx, kGetApiHostnameCoverageOverlapping,
      {.checked = request, .path = InVersion(request), .query = {{"hostname", request.Hostname}}});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetApiHostnameCoverageResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageMatchTargetsResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageOverlappingResponse>();

}  // namespace orbisk::record
