#include "apiclient/appsec/bypass_network_list.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kBypass = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bypass-network-lists";

constexpr api::Op kGetVantelBypassNetworkLists = Get("GetVantelBypassNetworkLists", kBypass);
constexpr api::Op kUpdateVantelBypassNetworkLists = Put("UpdateVantelBypassNetworkLists", kBypass);
constexpr api::Op kRemoveVantelBypassNetworkLists = Put("RemoveVantelBypassNetworkLists", kBypass);

}  // namespace

Result<GetVantelBypassNetworkListsResponse> Client::GetVantelBypassNetworkLists(
    const Context& ctx, const GetVantelBypassNetworkListsRequest& request) const {
  return Call<GetVantelBypassNetworkListsResponse>(ctx, kGetVantelBypassNetworkLists,
                                                   {.checked = request, .path = InPolicy(request)});
}

Result<UpdateVantelBypassNetworkListsResponse> Client::UpdateVantelBypassNetworkLists(
    const Context& ctx, const UpdateVantelBypassNetworkListsRequest& request) const {
  return Call<UpdateVantelBypassNetworkListsResponse>(ctx, kUpdateVantelBypassNetworkLists,
                                                      {.checked = request, .path = InPolicy(request), .body = request});
}

Result<RemoveVantelBypassNetworkListsResponse> Client::RemoveVantelBypassNetworkLists(
    const Context& ctx, const RemoveVantelBypassNetworkListsRequest& request) const {
  return Call<RemoveVantelBypassNetworkListsResponse>(ctx, kRemoveVantelBypassNetworkLists,
                                                      {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetVantelBypassNetworkListsResponse>();

}  // namespace orbisk::record
