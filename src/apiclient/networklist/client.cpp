#include "apiclient/networklist/client.h"

namespace orbisk::networklist {
namespace {

using api::Operation;
using api::Path;

// The API's own words for an operation whose request could not be made, and for one that went unanswered.
Operation Worded(std::string_view name, std::string_view unbuilt, std::string_view unsent) {
  Operation operation(name);
  operation.BuildFailsAs(unbuilt).SendFailsAs(unsent);
  return operation;
}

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

Client::Client(const session::Session& session) : api::Client(session, {"Network Lists", api::ProblemOf<Problem>}) {}

Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx,
                                                            const CreateActivationsRequest& request) const {
  TRY(Call<CreateActivationsResponse>(
      ctx, Worded("CreateActivations", "failed to create create activation request", "create activation request failed")
               .Post(EnvironmentPath(request.UniqueID, request.Network, "activate"))
               .Body(request)));
  return Call<CreateActivationsResponse>(
      ctx, Worded("CreateActivations", "failed to get activation request", "get activation request failed")
               .Unlogged()
               .Get(EnvironmentPath(request.UniqueID, request.Network, "status")));
}

Result<CreateNetworkListResponse> Client::CreateNetworkList(const Context& ctx,
                                                            const CreateNetworkListRequest& request) const {
  return Call<CreateNetworkListResponse>(ctx, Worded("CreateNetworkList", "failed to create create networklist request",
                                                     "create networklistrequest failed")
                                                  .Check(request)
                                                  .Post(Path("/network-list/v2/network-lists"))
                                                  .Body(request)
                                                  .Accept({200, 201}));
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<GetActivationResponse>(
      ctx, Worded("GetActivation", "failed to create getactivation request", "getactivation request failed")
               .Check(request)
               .Get(Path("/network-list/v2/activations/{}", request.ActivationID)));
}

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  return Call<GetActivationsResponse>(
      ctx, Worded("GetActivations", "failed to create getactivations request", "getactivations request failed")
               .Check(request)
               .Get(EnvironmentPath(request.UniqueID, request.Network, "status")));
}

Result<GetNetworkListResponse> Client::GetNetworkList(const Context& ctx, const GetNetworkListRequest& request) const {
  return Call<GetNetworkListResponse>(
      ctx, Worded("GetNetworkList", "failed to create getnetworklist request", "getnetworklist request failed")
               .Check(request)
               .Get(ListPath(request.UniqueID)));
}

Result<GetNetworkListDescriptionResponse> Client::GetNetworkListDescription(
    const Context& ctx, const GetNetworkListDescriptionRequest& request) const {
  return Call<GetNetworkListDescriptionResponse>(
      ctx, Worded("GetNetworkListDescription", "failed to create getnetworklistdescription request",
                  "getnetworklistdescription  request failed")
               .Check(request)
               .Get(ListPath(request.UniqueID)));
}

Result<GetNetworkListSubscriptionResponse> Client::GetNetworkListSubscription(
    const Context& ctx, const GetNetworkListSubscriptionRequest&) const {
  return Call<GetNetworkListSubscriptionResponse>(
      ctx, Worded("GetNetworkListSubscription", "failed to create getnetworklistsubscription request",
                  "getnetworklistsubscription  request failed")
               .Get(Path("/network-list/v2/notifications/subscriptions")));
}

Result<GetNetworkListsResponse> Client::GetNetworkLists(const Context& ctx,
                                                        const GetNetworkListsRequest& request) const {
  GetNetworkListsResponse all = TRY(Call<GetNetworkListsResponse>(
      ctx, Worded("GetNetworkLists", "failed to create getnetworklists request", "getnetworklists request failed")
               .Get(Path("/network-list/v2/network-lists"))));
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
  return Call<RemoveActivationsResponse>(
      ctx, Worded("RemoveActivations", "failed to create remove activation request", "remove activation request failed")
               .Post(EnvironmentPath(request.UniqueID, request.Network, "deactivate"))
               .Body(request)
               .Accept({200, 204}));
}

Result<RemoveNetworkListResponse> Client::RemoveNetworkList(const Context& ctx,
                                                            const RemoveNetworkListRequest& request) const {
  return Call<RemoveNetworkListResponse>(
      ctx, Worded("RemoveNetworkList", "failed to parse url", "RemoveNetworkList request failed")
               .Check(request)
               .Delete(ListPath(request.UniqueID))
               .Accept({200, 204}));
}

Result<RemoveNetworkListSubscriptionResponse> Client::RemoveNetworkListSubscription(
    const Context& ctx, const RemoveNetworkListSubscriptionRequest& request) const {
  return Call<RemoveNetworkListSubscriptionResponse>(
      ctx, Worded("RemoveNetworkListSubscription", "failed to create create NetworkListSubscriptionrequest",
                  "remove NetworkListSubscription request failed")
               .Post(Path("/network-list/v2/notifications/unsubscribe"))
               .Body(request)
               .Accept({200, 201, 204}));
}

Result<UpdateNetworkListResponse> Client::UpdateNetworkList(const Context& ctx,
                                                            const UpdateNetworkListRequest& request) const {
  return Call<UpdateNetworkListResponse>(ctx, Worded("UpdateNetworkList", "failed to create update NetworkListrequest",
                                                     "update NetworkList request failed")
                                                  .Check(request)
                                                  .Put(ListPath(request.UniqueID))
                                                  .Body(request)
                                                  .Accept({200, 201}));
}

Result<UpdateNetworkListDescriptionResponse> Client::UpdateNetworkListDescription(
    const Context& ctx, const UpdateNetworkListDescriptionRequest& request) const {
  return Call<UpdateNetworkListDescriptionResponse>(
      ctx, Worded("UpdateNetworkListDescription", "failed to create create NetworkListDescriptionrequest",
                  "create NetworkListDescription request failed")
               .Check(request)
               .Put(Path("/network-list/v2/network-lists/{}/details", request.UniqueID))
               .Body(request)
               .Accept({200, 201, 204}));
}

Result<UpdateNetworkListSubscriptionResponse> Client::UpdateNetworkListSubscription(
    const Context& ctx, const UpdateNetworkListSubscriptionRequest& request) const {
  return Call<UpdateNetworkListSubscriptionResponse>(
      ctx, Worded("UpdateNetworkListSubscription", "failed to create create NetworkListSubscriptionrequest",
                  "remove NetworkListSubscription request failed")
               .Post(Path("/network-list/v2/notifications/subscribe"))
               .Body(request)
               .Accept({200, 201, 204}));
}

}  // namespace orbisk::networklist
