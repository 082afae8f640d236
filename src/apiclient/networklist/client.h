// The client of the network-list API. A refusal is the bare Problem; any other failure is worded by the operation.
// It holds no state, takes no lock and retries nothing, so any number of callbacks may use clients at once.
#pragma once

#include "apiclient/networklist/activations.h"
#include "apiclient/networklist/lists.h"
#include "apiclient/networklist/problem.h"
#include "apiclient/networklist/subscriptions.h"
#include "apiclient/road/client.h"

namespace orbisk::networklist {

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // Activates, then gives the list's status on that network as it is straight afterwards.
  Result<CreateActivationsResponse> CreateActivations(const Context& ctx,
                                                      const CreateActivationsRequest& request) const;
  Result<CreateNetworkListResponse> CreateNetworkList(const Context& ctx,
                                                      const CreateNetworkListRequest& request) const;
  Result<GetActivationResponse> GetActivation(const Context& ctx, const GetActivationRequest& request) const;
  Result<GetActivationsResponse> GetActivations(const Context& ctx, const GetActivationsRequest& request) const;
  Result<GetNetworkListResponse> GetNetworkList(const Context& ctx, const GetNetworkListRequest& request) const;
  Result<GetNetworkListDescriptionResponse> GetNetworkListDescription(
      const Context& ctx, const GetNetworkListDescriptionRequest& request) const;
  Result<GetNetworkListSubscriptionResponse> GetNetworkListSubscription(
      const Context& ctx, const GetNetworkListSubscriptionRequest& request) const;
  // Only the lists whose name and type equal those of the request, where they are given.
  Result<GetNetworkListsResponse> GetNetworkLists(const Context& ctx, const GetNetworkListsRequest& request) const;
  Result<RemoveActivationsResponse> RemoveActivations(const Context& ctx,
                                                      const RemoveActivationsRequest& request) const;
  Result<RemoveNetworkListResponse> RemoveNetworkList(const Context& ctx,
                                                      const RemoveNetworkListRequest& request) const;
  Result<RemoveNetworkListSubscriptionResponse> RemoveNetworkListSubscription(
      const Context& ctx, const RemoveNetworkListSubscriptionRequest& request) const;
  Result<UpdateNetworkListResponse> UpdateNetworkList(const Context& ctx,
                                                      const UpdateNetworkListRequest& request) const;
  Result<UpdateNetworkListDescriptionResponse> UpdateNetworkListDescription(
      const Context& ctx, const UpdateNetworkListDescriptionRequest& request) const;
  Result<UpdateNetworkListSubscriptionResponse> UpdateNetworkListSubscription(
      const Context& ctx, const UpdateNetworkListSubscriptionRequest& request) const;
};

}  // namespace orbisk::networklist
