#include "apiclient/appsec/bypass_network_list.h"

namespace orbisk::appsec {
namespace {

template <class Request>
api::Url BypassPath(const Request& request) {
  return api::Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/bypass-network-lists", request.ConfigID,
                   request.Version, request.PolicyID);
}

}  // namespace

Result<GetVantelBypassNetworkListsResponse> Client::GetVantelBypassNetworkLists(
    const Context& ctx, const GetVantelBypassNetworkListsRequest& request) const {
  return Call<GetVantelBypassNetworkListsResponse>(
      ctx, api::Operation("GetVantelBypassNetworkLists").Check(request).Get(BypassPath(request)));
}

Result<UpdateVantelBypassNetworkListsResponse> Client::UpdateVantelBypassNetworkLists(
    const Context& ctx, const UpdateVantelBypassNetworkListsRequest& request) const {
  return Call<UpdateVantelBypassNetworkListsResponse>(ctx, api::Operation("UpdateVantelBypassNetworkLists")
                                                               .Check(request)
                                                               .Put(BypassPath(request))
                                                               .Body(request)
                                                               .Accept({200, 201}));
}

Result<RemoveVantelBypassNetworkListsResponse> Client::RemoveVantelBypassNetworkLists(
    const Context& ctx, const RemoveVantelBypassNetworkListsRequest& request) const {
  return Call<RemoveVantelBypassNetworkListsResponse>(ctx, api::Operation("RemoveVantelBypassNetworkLists")
                                                               .Check(request)
                                                               .Put(BypassPath(request))
                                                               .Body(request)
                                                               .Accept({200, 201}));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetVantelBypassNetworkListsResponse>();

}  // namespace orbisk::record
