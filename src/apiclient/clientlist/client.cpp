#include "apiclient/clientlist/client.h"

#include "apiclient/clientlist/activations.h"
#include "apiclient/clientlist/lists.h"

#include <cctype>

#include "base/text.h"

namespace orbisk::clientlist {
namespace {

using api::Operation;
using api::Path;

// "getClientList" for GetClientList, as the API words most of its failures.
std::string Spoken(std::string_view name) {
  std::string spoken(name);
  if (!spoken.empty()) spoken[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(spoken[0])));
  return spoken;
}

api::Url ListPath(std::string_view list_id) { return Path("/client-list/v1/lists/{}", list_id); }

}  // namespace

std::string ListedTypes() {
  return "[" + Join(std::vector<std::string>(kClientListTypes.begin(), kClientListTypes.end()), " ") + "]";
}

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Client Lists",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create {spoken} request",
                            .send_failure = "{spoken} request failed",
                            .spoken = Spoken,
                            .findings = api::Findings::kListed}) {}

Result<CreateActivationResponse> Client::CreateActivation(const Context& ctx,
                                                          const CreateActivationRequest& request) const {
  return Call<CreateActivationResponse>(ctx, Operation("Create Activation")
                                                 .BuildFailsAs("create 'create activation' request failed")
                                                 .SendFailsAs("create activation request failed")
                                                 .Check(request)
                                                 .Post(Path("/client-list/v1/lists/{}/activations", request.ListID))
                                                 .Body(request.Params));
}

Result<CreateClientListResponse> Client::CreateClientList(const Context& ctx,
                                                          const CreateClientListRequest& request) const {
  return Call<CreateClientListResponse>(
      ctx,
      Operation("CreateClientList").Check(request).Post(Path("/client-list/v1/lists")).Body(request).Accept({201}));
}

Status Client::DeleteClientList(const Context& ctx, const DeleteClientListRequest& request) const {
  return Call(ctx, Operation("DeleteClientList").Check(request).Delete(ListPath(request.ListID)).Accept({204}));
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<GetActivationResponse>(ctx, Operation("Get Activation")
                                              .BuildFailsAs("create get activation request failed")
                                              .SendFailsAs("get activation request failed")
                                              .Check(request)
                                              .Get(Path("/client-list/v1/activations/{}", request.ActivationID))
                                              .Body(request));
}

Result<GetActivationStatusResponse> Client::GetActivationStatus(const Context& ctx,
                                                                const GetActivationStatusRequest& request) const {
  return Call<GetActivationStatusResponse>(
      ctx, Operation("Get Activation Status")
               .BuildFailsAs("create get activation status request failed")
               .SendFailsAs("get activation status request failed")
               .Check(request)
               .Get(Path("/client-list/v1/lists/{}/environments/{}/status", request.ListID, request.Network))
               .Body(request));
}

Result<GetClientListResponse> Client::GetClientList(const Context& ctx, const GetClientListRequest& request) const {
  api::Url url = ListPath(request.ListID);
  if (request.IncludeItems) url.Query("includeItems", "true");
  return Call<GetClientListResponse>(ctx, Operation("GetClientList").Check(request).Get(url));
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
  return Call<GetClientListsResponse>(ctx, Operation("GetClientLists").Check(request).Get(url));
}

Result<UpdateClientListResponse> Client::UpdateClientList(const Context& ctx,
                                                          const UpdateClientListRequest& request) const {
  return Call<UpdateClientListResponse>(
      ctx, Operation("UpdateClientList").Check(request).Put(ListPath(request.ListID)).Body(request.Body));
}

Result<UpdateClientListItemsResponse> Client::UpdateClientListItems(const Context& ctx,
                                                                    const UpdateClientListItemsRequest& request) const {
  return Call<UpdateClientListItemsResponse>(ctx, Operation("UpdateClientListItems")
                                                      .BuildFailsAs("failed to create UpdateClientListItems request")
                                                      .SendFailsAs("UpdateClientListItems request failed")
                                                      .Check(request)
                                                      .Post(Path("/client-list/v1/lists/{}/items", request.ListID))
                                                      .Body(request.Body));
}

}  // namespace orbisk::clientlist
