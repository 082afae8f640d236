#include "apiclient/networklist/client.h"

#include "apiclient/networklist/activations.h"
#include "apiclient/networklist/lists.h"
#include "apiclient/networklist/subscriptions.h"
#include "base/text.h"

namespace orbisk::networklist {
namespace {

using api::Operation;
using api::Path;

// "getnetworklist" for GetNetworkList, as the API words most of its failures.
std::string Spoken(std::string_view name) { return ToLower(name); }

api::Url ListPath(std::string_view unique_id) { return Path("/network-list/v2/network-lists/{}", unique_id); }

api::Url EnvironmentPath(std::string_view unique_id, std::string_view network, std::string_view what) {
  if (what == "activate") return Path("/network-list/v2/network-lists/{}/environments/{}/activate", unique_id, network);
  if (what == "deactivate") {
    return Path("/network-list/v2/network-lists/{}/environments/{}/deactivate", unique_id, network);
  }
  return Path("/network-list/v2/network-lists/{}/environments/{}/status", unique_id, network);
}

bool Matches(const GetNetworkListsRequest& filter, const GetNetworkListsResponseListElement& list) {
  return (filter.Name.empty() || filter.Name == list.Name) && (filter.Type.empty() || filter.Type == list.Type);
}

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Network Lists",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create {spoken} request",
                            .send_failure = "{spoken} request failed",
                            .spoken = Spoken}) {}

Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx,
                                                            const CreateActivationsRequest& request) const {
  TRY(Call<CreateActivationsResponse>(ctx, Operation("CreateActivations")
                                               .BuildFailsAs("failed to create create activation request")
                                               .SendFailsAs("create activation request failed")
                                               .Post(EnvironmentPath(request.UniqueID, request.Network, "activate"))
                                               .Body(request)));
  return Call<CreateActivationsResponse>(ctx, Operation("CreateActivations")
                                                  .BuildFailsAs("failed to get activation request")
                                                  .SendFailsAs("get activation request failed")
                                                  .Unlogged()
                                                  .Get(EnvironmentPath(request.UniqueID, request.Network, "status")));
}

Result<CreateNetworkListResponse> Client::CreateNetworkList(const Context& ctx,
                                                            const CreateNetworkListRequest& request) const {
  return Call<CreateNetworkListResponse>(ctx, Operation("CreateNetworkList")
                                                  .BuildFailsAs("failed to create create networklist request")
                                                  .SendFailsAs("create networklistrequest failed")
                                                  .Check(request)
                                                  .Post(Path("/network-list/v2/network-lists"))
                                                  .Body(request)
                                                  .Accept({200, 201}));
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<GetActivationResponse>(
      ctx,
      Operation("GetActivation").Check(request).Get(Path("/network-list/v2/activations/{}", request.ActivationID)));
}

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(
      ctx,
      Operation("GetActivations").Check(request).Get(EnvironmentPath(request.UniqueID, request.Network, "status")));
}

Result<GetNetworkListResponse> Client::GetNetworkList(const Context& ctx, const GetNetworkListRequest& request) const {
  return Call<GetNetworkListResponse>(ctx, Operation("GetNetworkList").Check(request).Get(ListPath(request.UniqueID)));
}

Result<GetNetworkListDescriptionResponse> Client::GetNetworkListDescription(
    const Context& ctx, const GetNetworkListDescriptionRequest& request) const {
  return Call<GetNetworkListDescriptionResponse>(ctx, Operation("GetNetworkListDescription")
                                                          .SendFailsAs("getnetworklistdescription  request failed")
                                                          .Check(request)
                                                          .Get(ListPath(request.UniqueID)));
}

Result<GetNetworkListSubscriptionResponse> Client::GetNetworkListSubscription(
    const Context& ctx, const GetNetworkListSubscriptionRequest&) const {
  return Call<GetNetworkListSubscriptionResponse>(ctx, Operation("GetNetworkListSubscription")
                                                           .SendFailsAs("getnetworklistsubscription  request failed")
                                                           .Get(Path("/network-list/v2/notifications/subscriptions")));
}

Result<GetNetworkListsResponse> Client::GetNetworkLists(const Context& ctx,
                                                        const GetNetworkListsRequest& request) const {
  GetNetworkListsResponse all =
      TRY(Call<GetNetworkListsResponse>(ctx, Operation("GetNetworkLists").Get(Path("/network-list/v2/network-lists"))));
  if (request.Name.empty() && request.Type.empty()) return all;
  GetNetworkListsResponse chosen{.Links = std::move(all.Links)};
  for (auto& list : all.NetworkLists.value_or(std::vector<GetNetworkListsResponseListElement>())) {
    if (!Matches(request, list)) continue;
    if (!chosen.NetworkLists) chosen.NetworkLists.emplace();
    chosen.NetworkLists->push_back(std::move(list));
  }
  return chosen;
}

Result<RemoveActivationsResponse> Client::RemoveActivations(const Context& ctx,
                                                            const RemoveActivationsRequest& request) const {
  return Call<RemoveActivationsResponse>(ctx,
                                         Operation("RemoveActivations")
                                             .BuildFailsAs("failed to create remove activation request")
                                             .SendFailsAs("remove activation request failed")
                                             .Post(EnvironmentPath(request.UniqueID, request.Network, "deactivate"))
                                             .Body(request)
                                             .Accept({200, 204}));
}

Result<RemoveNetworkListResponse> Client::RemoveNetworkList(const Context& ctx,
                                                            const RemoveNetworkListRequest& request) const {
  return Call<RemoveNetworkListResponse>(ctx, Operation("RemoveNetworkList")
                                                  .BuildFailsAs("failed to parse url")
                                                  .SendFailsAs("RemoveNetworkList request failed")
                                                  .Check(request)
                                                  .Delete(ListPath(request.UniqueID))
                                                  .Accept({200, 204}));
}

Result<RemoveNetworkListSubscriptionResponse> Client::RemoveNetworkListSubscription(
    const Context& ctx, const RemoveNetworkListSubscriptionRequest& request) const {
  return Call<RemoveNetworkListSubscriptionResponse>(
      ctx, Operation("RemoveNetworkListSubscription")
               .BuildFailsAs("failed to create create NetworkListSubscriptionrequest")
               .SendFailsAs("remove NetworkListSubscription request failed")
               .Post(Path("/network-list/v2/notifications/unsubscribe"))
               .Body(request)
               .Accept({200, 201, 204}));
}

Result<UpdateNetworkListResponse> Client::UpdateNetworkList(const Context& ctx,
                                                            const UpdateNetworkListRequest& request) const {
  return Call<UpdateNetworkListResponse>(ctx, Operation("UpdateNetworkList")
                                                  .BuildFailsAs("failed to create update NetworkListrequest")
                                                  .SendFailsAs("update NetworkList request failed")
                                                  .Check(request)
                                                  .Put(ListPath(request.UniqueID))
                                                  .Body(request)
                                                  .Accept({200, 201}));
}

Result<UpdateNetworkListDescriptionResponse> Client::UpdateNetworkListDescription(
    const Context& ctx, const UpdateNetworkListDescriptionRequest& request) const {
  return Call<UpdateNetworkListDescriptionResponse>(
      ctx, Operation("UpdateNetworkListDescription")
               .BuildFailsAs("failed to create create NetworkListDescriptionrequest")
               .SendFailsAs("create NetworkListDescription request failed")
               .Check(request)
               .Put(Path("/network-list/v2/network-lists/{}/details", request.UniqueID))
               .Body(request)
               .Accept({200, 201, 204}));
}

Result<UpdateNetworkListSubscriptionResponse> Client::UpdateNetworkListSubscription(
    const Context& ctx, const UpdateNetworkListSubscriptionRequest& request) const {
  return Call<UpdateNetworkListSubscriptionResponse>(
      ctx, Operation("UpdateNetworkListSubscription")
               .BuildFailsAs("failed to create create NetworkListSubscriptionrequest")
               .SendFailsAs("remove NetworkListSubscription request failed")
               .Post(Path("/network-list/v2/notifications/subscribe"))
               .Body(request)
               .Accept({200, 201, 204}));
}

}  // namespace orbisk::networklist
