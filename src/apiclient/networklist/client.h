// The client of the network-list API. A refusal is the bare Problem; any other failure is worded by the operation.
// It holds no state, takes no lock and retries nothing, so any number of callbacks may use clients at once.
//
// The class is one, but its records are declared here only by name, so that a caller compiles the records of its own
// areas alone.
#pragma once

#include "apiclient/networklist/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::networklist {

// The records that the operations take and give. Each is defined in the header of its area (activations.h, lists.h,
// subscriptions.h), which a caller includes for the operations that it uses.
struct ActivationsResponse;
struct CreateActivationsRequest;
struct GetActivationRequest;
struct GetActivationResponse;
struct GetActivationsRequest;
struct RemoveActivationsRequest;
struct CreateNetworkListRequest;
struct EmptyResponse;
struct GetNetworkListDescriptionRequest;
struct GetNetworkListRequest;
struct GetNetworkListResponse;
struct GetNetworkListsRequest;
struct GetNetworkListsResponse;
struct ListSummaries;
struct RemoveNetworkListRequest;
struct RemoveNetworkListResponse;
struct UpdateNetworkListDescriptionRequest;
struct UpdateNetworkListRequest;
struct GetNetworkListSubscriptionRequest;
struct NetworkListSubscription;

// A creation and a read of the description are answered with the list itself.
using CreateNetworkListResponse = GetNetworkListResponse;
using GetNetworkListDescriptionResponse = GetNetworkListResponse;

using CreateActivationsResponse = ActivationsResponse;
using GetActivationsResponse = ActivationsResponse;
using RemoveActivationsResponse = ActivationsResponse;
using UpdateNetworkListDescriptionResponse = EmptyResponse;
using UpdateNetworkListResponse = ListSummaries;
using GetNetworkListSubscriptionResponse = ListSummaries;
using RemoveNetworkListSubscriptionRequest = NetworkListSubscription;
using RemoveNetworkListSubscriptionResponse = EmptyResponse;
using UpdateNetworkListSubscriptionRequest = NetworkListSubscription;
using UpdateNetworkListSubscriptionResponse = EmptyResponse;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // Activates, then gives the list's status on that network as it is straight afterwards.
  Result<CreateActivationsResponse> CreateActivations(const Context& ctx,
                                                      const CreateActivationsRequest& request) const;
  Result<CreateNetworkListResponse> CreateNetworkList(const Context& ctx,
                                                      const CreateNetworkListRequest& request) const;
  // What CreateNetworkList would refuse of this request, in the same words, before the look-up that comes first.
  Status CheckCreateNetworkList(const CreateNetworkListRequest& request) const;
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
