/*
 * Carries out the client's hostname calls: selectable and selected hostnames, the selection of a
 * single security policy, and hostname coverage. Most calls are described by a constant that ties
 * a request and a response type to a method, a path and the functions that fill the path, query
 * and body; the client method just hands that constant and the request to Call.
 * GetSelectableHostnames differs, as it picks one of two paths from the request first. The end of
 * the file instantiates the record types of the coverage responses.
 */
#include "apiclient/appsec/hostname.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Shared by four operations, two reads and two updates. The braces are filled in order, so the
// path function must give as many values as there are pairs: two here, three in kVantel.
constexpr std::string_view kSelected = "/appsec/v1/configs/{}/versions/{}/selected-hostnames";
constexpr std::string_view kVantel = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/vantel-selected-hostnames";

// The policy of a vantel selection, which names it SecurityPolicyID.
template <class Request>
std::vector<std::string> InVantelPolicy(const Request& request) {
  // The order has to match kVantel. With ConfigID 43, Version 7 and policy "abc" the path becomes
  // /appsec/v1/configs/43/versions/7/security-policies/abc/vantel-selected-hostnames.
  return api::Values(request.ConfigID, request.Version, request.SecurityPolicyID);
}

// The query that names the hostname.
template <class Request>
std::vector<std::pair<std::string, std::string>> ByHostname(const Request& request) {
  return {{"hostname", request.Hostname}};
}

// Logged with a second "s", as it always has been. Of a configuration version, or else of a contract and group.
constexpr api::Op kGetSelectableHostnames{.name = "GetSelectableHostnamess",
                                          .method = "GET",
                                          .path = "/appsec/v1/configs/{}/versions/{}/selectable-hostnames",
                                          .build_failure = "failed to create GetSelectableHostnames request",
                                          .send_failure = "get selectable hostnames request failed"};
// Takes its name and failure texts from the constant above, so logs and errors read the same
// whichever path was used, and a change there applies to both.
constexpr api::Op kGetSelectableHostnamesOfGroup{.name = kGetSelectableHostnames.name,
                                                 .method = "GET",
                                                 .path = "/appsec/v1/contracts/{}/groups/{}/selectable-hostnames",
                                                 .build_failure = kGetSelectableHostnames.build_failure,
                                                 .send_failure = kGetSelectableHostnames.send_failure};
// Uses the same method and path as kGetSelectedHostnames; the two differ in their name and in
// their request and response types.
constexpr api::Operation<GetSelectedHostnameRequest, GetSelectedHostnameResponse> kGetSelectedHostname{
    .op = Get("GetSelectedHostname", kSelected), .path = InVersion};
constexpr api::Operation<GetSelectedHostnamesRequest, GetSelectedHostnamesResponse> kGetSelectedHostnames{
    .op = Get("GetSelectedHostnames", kSelected), .path = InVersion};
// The request serves twice: InVersion takes the path values from it, and api::Itself makes the
// request itself the body.
constexpr api::Operation<UpdateSelectedHostnamesRequest, UpdateSelectedHostnamesResponse> kUpdateSelectedHostnames{
    .op = Put("UpdateSelectedHostnames", kSelected), .path = InVersion, .body = api::Itself};
constexpr api::Operation<UpdateSelectedHostnameRequest, UpdateSelectedHostnameResponse> kUpdateSelectedHostname{
    .op = Put("UpdateSelectedHostname", kSelected), .path = InVersion, .body = api::Itself};
// InVantelPolicy is a template; the type of the path member selects its instance for this request.
// A request used with it needs ConfigID, Version and SecurityPolicyID.
constexpr api::Operation<GetVantelSelectedHostnamesRequest, GetVantelSelectedHostnamesResponse>
    kGetVantelSelectedHostnames{.op = Get("GetVantelSelectedHostnames", kVantel), .path = InVantelPolicy};
constexpr api::Operation<UpdateVantelSelectedHostnamesRequest, UpdateVantelSelectedHostnamesResponse>
    kUpdateVantelSelectedHostnames{
        .op = Put("UpdateVantelSelectedHostnames", kVantel), .path = InVantelPolicy, .body = api::Itself};
// The path has no braces, so no path function is given. This is the one operation here that sets
// checked to null.
constexpr api::Operation<GetApiHostnameCoverageRequest, GetApiHostnameCoverageResponse> kGetApiHostnameCoverage{
    .op = Get("GetApiHostnameCoverage", "/appsec/v1/hostname-coverage"), .checked = nullptr};
// The configuration and version go into the path, the hostname into the query.
constexpr api::Operation<GetApiHostnameCoverageMatchTargetsRequest, GetApiHostnameCoverageMatchTargetsResponse>
    kGetApiHostnameCoverageMatchTargets{.op = Get("GetApiHostnameCoverageMatchTargets",
                                                  "/appsec/v1/configs/{}/versions/{}/hostname-coverage/match-targets"),
                                        .path = InVersion,
                                        .query = ByHostname};
constexpr api::Operation<GetApiHostnameCoverageOverlappingRequest, GetApiHostnameCoverageOverlappingResponse>
    kGetApiHostnameCoverageOverlapping{.op = Get("GetApiHostnameCoverageOverlapping",
                                                 "/appsec/v1/configs/{}/versions/{}/hostname-coverage/overlapping"),
                                       .path = InVersion,
                                       .query = ByHostname};

}  // namespace

// A nonzero ConfigID decides, even when a contract and group are set as well. ConfigID 43 with
// Version 7 asks /appsec/v1/configs/43/versions/7/selectable-hostnames; ConfigID 0 with contract
// "C1" and group 20 asks /appsec/v1/contracts/C1/groups/20/selectable-hostnames.
Result<GetSelectableHostnamesResponse> Client::GetSelectableHostnames(
    const Context& ctx, const GetSelectableHostnamesRequest& request) const {
  if (request.ConfigID != 0) {
    // These constants are plain api::Op values without a response type or path function, so the
    // response type is named and the path values are passed by hand.
    return Call<GetSelectableHostnamesResponse>(ctx, kGetSelectableHostnames, {.path = InVersion(request)});
  }
  return Call<GetSelectableHostnamesResponse>(ctx, kGetSelectableHostnamesOfGroup,
                                              {.path = api::Values(request.ContractID, request.GroupID)});
}

Result<GetSelectedHostnameResponse> Client::GetSelectedHostname(const Context& ctx,
                                                                const GetSelectedHostnameRequest& request) const {
  return Call(ctx, kGetSelectedHostname, request);
}

Result<GetSelectedHostnamesResponse> Client::GetSelectedHostnames(const Context& ctx,
                                                                  const GetSelectedHostnamesRequest& request) const {
  return Call(ctx, kGetSelectedHostnames, request);
}

Result<UpdateSelectedHostnamesResponse> Client::UpdateSelectedHostnames(
    const Context& ctx, const UpdateSelectedHostnamesRequest& request) const {
  return Call(ctx, kUpdateSelectedHostnames, request);
}

Result<UpdateSelectedHostnameResponse> Client::UpdateSelectedHostname(
    const Context& ctx, const UpdateSelectedHostnameRequest& request) const {
  return Call(ctx, kUpdateSelectedHostname, request);
}

Result<GetVantelSelectedHostnamesResponse> Client::GetVantelSelectedHostnames(
    const Context& ctx, const GetVantelSelectedHostnamesRequest& request) const {
  return Call(ctx, kGetVantelSelectedHostnames, request);
}

Result<UpdateVantelSelectedHostnamesResponse> Client::UpdateVantelSelectedHostnames(
    const Context& ctx, const UpdateVantelSelectedHostnamesRequest& request) const {
  return Call(ctx, kUpdateVantelSelectedHostnames, request);
}

Result<GetApiHostnameCoverageResponse> Client::GetApiHostnameCoverage(
    const Context& ctx, const GetApiHostnameCoverageRequest& request) const {
  return Call(ctx, kGetApiHostnameCoverage, request);
}

Result<GetApiHostnameCoverageMatchTargetsResponse> Client::GetApiHostnameCoverageMatchTargets(
    const Context& ctx, const GetApiHostnameCoverageMatchTargetsRequest& request) const {
  return Call(ctx, kGetApiHostnameCoverageMatchTargets, request);
}

Result<GetApiHostnameCoverageOverlappingResponse> Client::GetApiHostnameCoverageOverlapping(
    const Context& ctx, const GetApiHostnameCoverageOverlappingRequest& request) const {
  return Call(ctx, kGetApiHostnameCoverageOverlapping, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

// Explicit instantiations, which place the code of TypeOf for these responses in this file's
// object code. They have to stand in the namespace of the template, hence the separate block.
// Removing one can break the link of code that relies on it being defined here.
template const Type& TypeOf<appsec::GetApiHostnameCoverageResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageMatchTargetsResponse>();
template const Type& TypeOf<appsec::GetApiHostnameCoverageOverlappingResponse>();

}  // namespace orbisk::record
