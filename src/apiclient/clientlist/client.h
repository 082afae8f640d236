// The client of the client-list API. A refusal is the bare Problem; any other failure is worded by the operation.
// It holds no state, takes no lock and retries nothing.
#pragma once

#include "apiclient/clientlist/activations.h"
#include "apiclient/clientlist/lists.h"
#include "apiclient/clientlist/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::clientlist {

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
