/*
 * Turns each client-list operation into one HTTP call. The constants fix what never varies, such
 * as method, path pattern and failure wording, and every method adds the request to be checked and
 * whichever path values, query or body the call needs. The inherited Call does the rest and gives
 * back the decoded record or an error. Wording that a constant leaves out comes from the defaults
 * passed to the base class in the constructor.
 */
#include "apiclient/clientlist/client.h"

#include "apiclient/clientlist/activations.h"
#include "apiclient/clientlist/lists.h"

#include <cctype>

#include "base/text.h"

namespace orbisk::clientlist {
namespace {

constexpr std::string_view kLists = "/client-list/v1/lists";
// Each "{}" is filled from the values a method passes as path, in order, so their number has to
// match the placeholders.
constexpr std::string_view kList = "/client-list/v1/lists/{}";

// This operation words its own failures because its text does not fit the constructor's default
// pattern. The same goes for the other constants that set build_failure and send_failure.
constexpr api::Op kCreateActivation{.name = "Create Activation",
                                    .method = "POST",
                                    .path = "/client-list/v1/lists/{}/activations",
                                    .build_failure = "create 'create activation' request failed",
                                    .send_failure = "create activation request failed"};
// Success here is 201 and, for the delete below, 204. Constants without accept rely on the default
// of api::Op.
constexpr api::Op kCreateClientList{.name = "CreateClientList", .method = "POST", .path = kLists, .accept = {201}};
constexpr api::Op kDeleteClientList{.name = "DeleteClientList", .method = "DELETE", .path = kList, .accept = {204}};
constexpr api::Op kGetActivation{.name = "Get Activation",
                                 .method = "GET",
                                 .path = "/client-list/v1/activations/{}",
                                 .build_failure = "create get activation request failed",
                                 .send_failure = "get activation request failed"};
constexpr api::Op kGetActivationStatus{.name = "Get Activation Status",
                                       .method = "GET",
                                       .path = "/client-list/v1/lists/{}/environments/{}/status",
                                       .build_failure = "create get activation status request failed",
                                       .send_failure = "get activation status request failed"};
constexpr api::Op kGetClientList{.name = "GetClientList", .method = "GET", .path = kList};
constexpr api::Op kGetClientLists{.name = "GetClientLists", .method = "GET", .path = kLists};
// With no wording of its own, a failed send takes the default pattern and reads "updateClientList
// request failed".
constexpr api::Op kUpdateClientList{.name = "UpdateClientList", .method = "PUT", .path = kList};
constexpr api::Op kUpdateClientListItems{.name = "UpdateClientListItems",
                                         .method = "POST",
                                         .path = "/client-list/v1/lists/{}/items",
                                         .build_failure = "failed to create UpdateClientListItems request",
                                         .send_failure = "UpdateClientListItems request failed"};

// "getClientList" for GetClientList, as the API words most of its failures.
std::string Spoken(std::string_view name) {
  std::string spoken(name);
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, and a plain char may be negative. Only the first letter changes, and an empty name is
  // returned as it is.
  if (!spoken.empty()) spoken[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(spoken[0])));
  return spoken;
}

}  // namespace

// Declared outside the unnamed namespace, so other files can use it, for instance to word a
// finding about a wrong type.
std::string ListedTypes() {
  // The entries are copied into strings and joined with spaces inside brackets: types A and B give
  // "[A B]", and no types would give "[]".
  return "[" + Join(std::vector<std::string>(kClientListTypes.begin(), kClientListTypes.end()), " ") + "]";
}

// These defaults apply to all operations. "{spoken}" in the two patterns stands for the
// operation's name after Spoken has changed it, and a refusal by the service is read as this
// package's Problem.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Client Lists",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create {spoken} request",
                            .send_failure = "{spoken} request failed",
                            .spoken = Spoken,
                            .findings = api::Findings::kListed}) {}

Result<CreateActivationResponse> Client::CreateActivation(const Context& ctx,
                                                          const CreateActivationRequest& request) const {
  // The whole request is checked, but only Params is the body; ListID goes into the path.
  return Call<CreateActivationResponse>(
      ctx, kCreateActivation, {.checked = request, .path = api::Values(request.ListID), .body = request.Params});
}

Result<CreateClientListResponse> Client::CreateClientList(const Context& ctx,
                                                          const CreateClientListRequest& request) const {
  // The request is its own body here. The path has no placeholder, since the list has no id yet.
  return Call<CreateClientListResponse>(ctx, kCreateClientList, {.checked = request, .body = request});
}

// Call is used without a record type, as a 204 answer has no body to decode; the caller learns
// only success or failure.
Status Client::DeleteClientList(const Context& ctx, const DeleteClientListRequest& request) const {
  return Call(ctx, kDeleteClientList, {.checked = request, .path = api::Values(request.ListID)});
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  // The id is sent twice, in the path and in the body of the GET, which is why
  // GetActivationRequest gives its field a wire name.
  return Call<GetActivationResponse>(ctx, kGetActivation,
                                     {.checked = request, .path = api::Values(request.ActivationID), .body = request});
}

// The path values must stay in this order. ListID "12_AB" and Network "STAGING" give
// /client-list/v1/lists/12_AB/environments/STAGING/status; swapped, they would name another
// resource.
Result<GetActivationStatusResponse> Client::GetActivationStatus(const Context& ctx,
                                                                const GetActivationStatusRequest& request) const {
  return Call<GetActivationStatusResponse>(
      ctx, kGetActivationStatus,
      {.checked = request, .path = api::Values(request.ListID, request.Network), .body = request});
}

Result<GetClientListResponse> Client::GetClientList(const Context& ctx, const GetClientListRequest& request) const {
  return Call<GetClientListResponse>(ctx, kGetClientList,
                                     {.checked = request,
                                      .path = api::Values(request.ListID),
                                      .query = api::Query().AddIfSet("includeItems", request.IncludeItems)});
}

Result<GetClientListsResponse> Client::GetClientLists(const Context& ctx, const GetClientListsRequest& request) const {
  // Type and Sort can hold several values and go through AddEach; the other filters are single
  // values, added only when the caller gave them. A new filter needs a line here as well as a
  // field in the request, or it is silently not sent.
  const auto query = api::Query()
                         .AddIfSet("name", request.Name)
                         .AddEach("type", request.Type)
                         .AddIfSet("search", request.Search)
                         .AddIfSet("includeItems", request.IncludeItems)
                         .AddIfSet("includeDeprecated", request.IncludeDeprecated)
                         .AddIfSet("includeNetworkList", request.IncludeNetworkList)
                         .AddIfPresent("page", request.Page)
                         .AddIfPresent("pageSize", request.PageSize)
                         .AddEach("sort", request.Sort);
  return Call<GetClientListsResponse>(ctx, kGetClientLists, {.checked = request, .query = query});
}

Result<UpdateClientListResponse> Client::UpdateClientList(const Context& ctx,
                                                          const UpdateClientListRequest& request) const {
  // ListID selects the list in the path and Body carries the new content, so the id is not part of
  // what is written.
  return Call<UpdateClientListResponse>(
      ctx, kUpdateClientList, {.checked = request, .path = api::Values(request.ListID), .body = request.Body});
}

Result<UpdateClientListItemsResponse> Client::UpdateClientListItems(const Context& ctx,
                                                                    const UpdateClientListItemsRequest& request) const {
  // This posts to the list's "items" path, whereas UpdateClientList puts to the list itself. The
  // two take different Body records.
  return Call<UpdateClientListItemsResponse>(
      ctx, kUpdateClientListItems, {.checked = request, .path = api::Values(request.ListID), .body = request.Body});
}

}  // namespace orbisk::clientlist
