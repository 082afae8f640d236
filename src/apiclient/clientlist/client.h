// The client of the client-list API. A refusal is the bare Problem; any other failure is worded by the operation.
// It holds no state, takes no lock and retries nothing.
//
// The class is one, but its records are declared here only by name, so that a caller compiles the records of its own
// areas alone.
#pragma once

#include "apiclient/clientlist/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::clientlist {

// The records that the operations take and give. Each is defined in the header of its area (activations.h, lists.h),
// which a caller includes for the operations that it uses.
struct ActivationStatusResponse;
struct CreateActivationRequest;
struct GetActivationRequest;
struct GetActivationResponse;
struct GetActivationStatusRequest;
struct CreateClientListRequest;
struct DeleteClientListRequest;
struct GetClientListRequest;
struct GetClientListResponse;
struct GetClientListsRequest;
struct GetClientListsResponse;
struct UpdateClientListItemsRequest;
struct UpdateClientListItemsResponse;
struct UpdateClientListRequest;
struct UpdateClientListResponse;

using CreateActivationResponse = ActivationStatusResponse;
using GetActivationStatusResponse = ActivationStatusResponse;
using CreateClientListResponse = GetClientListResponse;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<CreateActivationResponse> CreateActivation(const Context& ctx, const CreateActivationRequest& request) const;
  Result<CreateClientListResponse> CreateClientList(const Context& ctx, const CreateClientListRequest& request) const;
  Status DeleteClientList(const Context& ctx, const DeleteClientListRequest& request) const;
  Result<GetActivationResponse> GetActivation(const Context& ctx, const GetActivationRequest& request) const;
  Result<GetActivationStatusResponse> GetActivationStatus(const Context& ctx,
                                                          const GetActivationStatusRequest& request) const;
  Result<GetClientListResponse> GetClientList(const Context& ctx, const GetClientListRequest& request) const;
  Result<GetClientListsResponse> GetClientLists(const Context& ctx, const GetClientListsRequest& request) const;
  Result<UpdateClientListResponse> UpdateClientList(const Context& ctx, const UpdateClientListRequest& request) const;
  Result<UpdateClientListItemsResponse> UpdateClientListItems(const Context& ctx,
                                                              const UpdateClientListItemsRequest& request) const;
};

}  // namespace orbisk::clientlist
