#include "apiclient/appsec/bypass_network_list.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kBypass = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/bypass-network-lists";

constexpr api::Operation<GetVantelBypassNetworkListsRequest, GetVantelBypassNetworkListsResponse>
    kGetVantelBypassNetworkLists{.op = Get("GetVantelBypassNetworkLists", kBypass), .path = InPolicy};
constexpr api::Operation<UpdateVantelBypassNetworkListsRequest, UpdateVantelBypassNetworkListsResponse>
    kUpdateVantelBypassNetworkLists{
        .op = Put("UpdateVantelBypassNetworkLists", kBypass), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<RemoveVantelBypassNetworkListsRequest, RemoveVantelBypassNetworkListsResponse>
    kRemoveVantelBypassNetworkLists{
        .op = Put("RemoveVantelBypassNetworkLists", kBypass), .path = InPolicy, .body = api::Itself};

}  // namespace

Result<GetVantelBypassNetworkListsResponse> Client::GetVantelBypassNetworkLists(
    const Context& ctx, const GetVantelBypassNetworkListsRequest& request) const {
  return Call(ctx, kGetVantelBypassNetworkLists, request);
}

Result<UpdateVantelBypassNetworkListsResponse> Client::UpdateVantelBypassNetworkLists(
    const Context& ctx, const UpdateVantelBypassNetworkListsRequest& request) const {
  return Call(ctx, kUpdateVantelBypassNetworkLists, request);
}

Result<RemoveVantelBypassNetworkListsResponse> Client::RemoveVantelBypassNetworkLists(
    const Context& ctx, const RemoveVantelBypassNetworkListsRequest& request) const {
  return Call(ctx, kRemoveVantelBypassNetworkLists, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetVantelBypassNetworkListsResponse>();

}  // namespace orbisk::record
