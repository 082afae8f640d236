#include "apiclient/clientlist/client.h"

#include "base/text.h"

namespace orbisk::clientlist {
namespace {

using api::Operation;
using api::Path;
using enum api::Findings;

// The API's own words for an operation whose request could not be made, and for one that went unanswered.
Operation Worded(std::string_view name, std::string_view unbuilt, std::string_view unsent) {
  Operation operation(name);
  operation.BuildFailsAs(unbuilt).SendFailsAs(unsent);
  return operation;
}

api::Url ListPath(std::string_view list_id) { return Path("/client-list/v1/lists/{}", list_id); }

}  // namespace

std::string ListedTypes() {
  return "[" + Join(std::vector<std::string>(kClientListTypes.begin(), kClientListTypes.end()), " ") + "]";
}

Client::Client(const session::Session& session) : api::Client(session, {"Client Lists", api::ProblemOf<Problem>}) {}

Result<CreateActivationResponse> Client::CreateActivation(const Context& ctx,
                                                          const CreateActivationRequest& request) const {
  return Call<CreateActivationResponse>(
      ctx, Worded("Create Activation", "create 'create activation' request failed", "create activation request failed")
               .Check(request, kListed)
               .Post(Path("/client-list/v1/lists/{}/activations", request.ListID))
               .Body(request.Params));
}

Result<CreateClientListResponse> Client::CreateClientList(const Context& ctx,
                                                          const CreateClientListRequest& request) const {
  return Call<CreateClientListResponse>(
      ctx, Worded("CreateClientList", "failed to create createClientList request", "createClientList request failed")
               .Check(request, kListed)
               .Post(Path("/client-list/v1/lists"))
               .Body(request)
               .Accept({201}));
}

Status Client::DeleteClientList(const Context& ctx, const DeleteClientListRequest& request) const {
  return Call(ctx,
              Worded("DeleteClientList", "failed to create deleteClientList request", "deleteClientList request failed")
                  .Check(request, kListed)
                  .Delete(ListPath(request.ListID))
                  .Accept({204}));
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<GetActivationResponse>(
      ctx, Worded("Get Activation", "create get activation request failed", "get activation request failed")
               .Check(request, kListed)
               .Get(Path("/client-list/v1/activations/{}", request.ActivationID))
               .Body(request));
}

Result<GetActivationStatusResponse> Client::GetActivationStatus(const Context& ctx,
                                                                const GetActivationStatusRequest& request) const {
  return Call<GetActivationStatusResponse>(
      ctx, Worded("Get Activation Status", "create get activation status request failed",
                  "get activation status request failed")
               .Check(request, kListed)
               .Get(Path("/client-list/v1/lists/{}/environments/{}/status", request.ListID, request.Network))
               .Body(request));
}

Result<GetClientListResponse> Client::GetClientList(const Context& ctx, const GetClientListRequest& request) const {
  api::Url url = ListPath(request.ListID);
  if (request.IncludeItems) url.Query("includeItems", "true");
  return Call<GetClientListResponse>(
      ctx, Worded("GetClientList", "failed to create getClientList request", "getClientList request failed")
               .Check(request, kListed)
               .Get(url));
}

Result<GetClientListsResponse> Client::GetClientLists(const Context& ctx, const GetClientListsRequest& request) const {
  api::Url url = Path("/client-list/v1/lists");
  url.QueryIfSet("name", request.Name);
  for (const std::string& type : request.Type) url.Query("type", type);
  url.QueryIfSet("search", request.Search);
  if (request.IncludeItems) url.Query("includeItems", "true");
  if (request.IncludeDeprecated) url.Query("includeDeprecated", "true");
  if (request.IncludeNetworkList) url.Query("includeNetworkList", "true");
  if (request.Page) url.Query("page", *request.Page);
  if (request.PageSize) url.Query("pageSize", *request.PageSize);
  for (const std::string& sort : request.Sort) url.Query("sort", sort);
  return Call<GetClientListsResponse>(
      ctx, Worded("GetClientLists", "failed to create getClientLists request", "getClientLists request failed")
               .Check(request, kListed)
               .Get(url));
}

Result<UpdateClientListResponse> Client::UpdateClientList(const Context& ctx,
                                                          const UpdateClientListRequest& request) const {
  return Call<UpdateClientListResponse>(
      ctx, Worded("UpdateClientList", "failed to create updateClientList request", "updateClientList request failed")
               .Check(request, kListed)
               .Put(ListPath(request.ListID))
               .Body(request.Body));
}

Result<UpdateClientListItemsResponse> Client::UpdateClientListItems(const Context& ctx,
                                                                    const UpdateClientListItemsRequest& request) const {
  return Call<UpdateClientListItemsResponse>(
      ctx, Worded("UpdateClientListItems", "failed to create UpdateClientListItems request",
                  "UpdateClientListItems request failed")
               .Check(request, kListed)
               .Post(Path("/client-list/v1/lists/{}/items", request.ListID))
               .Body(request.Body));
}

}  // namespace orbisk::clientlist
