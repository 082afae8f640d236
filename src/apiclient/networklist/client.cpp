/*
 * Every operation here is a constant api::Op (HTTP verb, path pattern, accepted statuses, failure
 * texts) plus a short method that hands it to the inherited Call with the parts of the request it
 * needs. Call's options separate what is checked, what fills the path and what goes out as the
 * body, so one request record can serve as all three. Two methods do more: CreateActivations makes
 * a second call after the first succeeds, and GetNetworkLists narrows the answer locally. Failure
 * texts come from the Op, or from the templates given to the constructor where the Op has none.
 * The methods are const and share nothing but these constants.
 */
#include "apiclient/networklist/client.h"

#include "apiclient/networklist/activations.h"
#include "apiclient/networklist/lists.h"
#include "apiclient/networklist/subscriptions.h"
#include "base/text.h"

namespace orbisk::networklist {
namespace {

// Shared by the creation (POST) and the listing (GET), so a change here moves both.
constexpr std::string_view kLists = "/network-list/v2/network-lists";
// Each {} is filled in order from the values given as .path. Reading, updating and deleting a list
// share this pattern and differ in the verb.
constexpr std::string_view kList = "/network-list/v2/network-lists/{}";
// Takes the list first and the network second: the values "7_A" and "STAGING" give
// /network-list/v2/network-lists/7_A/environments/STAGING/status.
constexpr std::string_view kStatus = "/network-list/v2/network-lists/{}/environments/{}/status";

// Its placeholders stand in the same order as those of kStatus, which lets CreateActivations use
// one set of path values for both of its calls.
constexpr api::Op kCreateActivations{.name = "CreateActivations",
                                     .method = "POST",
                                     .path = "/network-list/v2/network-lists/{}/environments/{}/activate",
                                     .build_failure = "failed to create create activation request",
                                     .send_failure = "create activation request failed"};
// What CreateActivations reads straight afterwards.
constexpr api::Op kCreatedActivations{.name = "CreateActivations",
                                      .method = "GET",
                                      .path = kStatus,
                                      .build_failure = "failed to get activation request",
                                      .send_failure = "get activation request failed",
                                      .logged = false};
// The accept list replaces the default of api::Op, so 200 must be named again beside 201.
constexpr api::Op kCreateNetworkList{.name = "CreateNetworkList",
                                     .method = "POST",
                                     .path = kLists,
                                     .accept = {200, 201},
                                     .build_failure = "failed to create create networklist request",
                                     .send_failure = "create networklistrequest failed"};
constexpr api::Op kGetActivation{.name = "GetActivation", .method = "GET", .path = "/network-list/v2/activations/{}"};
constexpr api::Op kGetActivations{.name = "GetActivations", .method = "GET", .path = kStatus};
constexpr api::Op kGetNetworkList{.name = "GetNetworkList", .method = "GET", .path = kList};
// The same verb and path as kGetNetworkList: the description is a field of the list, so the whole
// list is fetched. Only the name and the failure text differ.
constexpr api::Op kGetNetworkListDescription{.name = "GetNetworkListDescription",
                                             .method = "GET",
                                             .path = kList,
                                             .send_failure = "getnetworklistdescription  request failed"};
constexpr api::Op kGetNetworkListSubscription{.name = "GetNetworkListSubscription",
                                              .method = "GET",
                                              .path = "/network-list/v2/notifications/subscriptions",
                                              .send_failure = "getnetworklistsubscription  request failed"};
constexpr api::Op kGetNetworkLists{.name = "GetNetworkLists", .method = "GET", .path = kLists};
// Deactivation has an endpoint of its own and is a POST, not a DELETE on the activation.
constexpr api::Op kRemoveActivations{.name = "RemoveActivations",
                                     .method = "POST",
                                     .path = "/network-list/v2/network-lists/{}/environments/{}/deactivate",
                                     .accept = {200, 204},
                                     .build_failure = "failed to create remove activation request",
                                     .send_failure = "remove activation request failed"};
constexpr api::Op kRemoveNetworkList{.name = "RemoveNetworkList",
                                     .method = "DELETE",
                                     .path = kList,
                                     .accept = {200, 204},
                                     .build_failure = "failed to parse url",
                                     .send_failure = "RemoveNetworkList request failed"};
// Unsubscribing is a POST as well: the recipients and list ids to drop travel in the body, and the
// path names neither.
constexpr api::Op kRemoveNetworkListSubscription{
    .name = "RemoveNetworkListSubscription",
    .method = "POST",
    .path = "/network-list/v2/notifications/unsubscribe",
    .accept = {200, 201, 204},
    .build_failure = "failed to create create NetworkListSubscriptionrequest",
    .send_failure = "remove NetworkListSubscription request failed"};
constexpr api::Op kUpdateNetworkList{.name = "UpdateNetworkList",
                                     .method = "PUT",
                                     .path = kList,
                                     .accept = {200, 201},
                                     .build_failure = "failed to create update NetworkListrequest",
                                     .send_failure = "update NetworkList request failed"};
// Writes to the /details resource below the list, which takes a name and a description but no
// elements. kUpdateNetworkList is the one that sends elements.
constexpr api::Op kUpdateNetworkListDescription{
    .name = "UpdateNetworkListDescription",
    .method = "PUT",
    .path = "/network-list/v2/network-lists/{}/details",
    .accept = {200, 201, 204},
    .build_failure = "failed to create create NetworkListDescriptionrequest",
    .send_failure = "create NetworkListDescription request failed"};
// INTENDED: worded as the unsubscription is.
constexpr api::Op kUpdateNetworkListSubscription{
    .name = "UpdateNetworkListSubscription",
    .method = "POST",
    .path = "/network-list/v2/notifications/subscribe",
    .accept = {200, 201, 204},
    .build_failure = "failed to create create NetworkListSubscriptionrequest",
    .send_failure = "remove NetworkListSubscription request failed"};

// "getnetworklist" for GetNetworkList, as the API words most of its failures.
std::string Spoken(std::string_view name) { return ToLower(name); }

// An empty filter field matches everything, and both fields must match. The comparison is exact,
// case included. With Name "office" and Type empty, an IP list and a GEO list both called "office"
// pass; with Type "IP" only the first does.
bool Matches(const GetNetworkListsRequest& filter, const GetNetworkListsResponseListElement& list) {
  return (filter.Name.empty() || filter.Name == list.Name) && (filter.Type.empty() || filter.Type == list.Type);
}

}  // namespace

// The two templates serve the operations that set no text of their own. {spoken} stands for the
// Op's name passed through Spoken, so GetActivation fails with "getactivation request failed".
// Renaming an Op therefore changes the message that users see.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Network Lists",
                            .problem = api::ProblemOf<Problem>,
                            .build_failure = "failed to create {spoken} request",
                            .send_failure = "{spoken} request failed",
                            .spoken = Spoken}) {}

Result<CreateActivationsResponse> Client::CreateActivations(const Context& ctx,
                                                            const CreateActivationsRequest& request) const {
  // Built once, so that the activation and the status read after it name the same list and
  // network.
  const auto path = api::Values(request.UniqueID, request.Network);
  // TRY returns at once on failure, so the status is read only after an accepted activation. The
  // answer to the POST itself is dropped.
  TRY(Call<CreateActivationsResponse>(ctx, kCreateActivations, {.path = path, .body = request}));
  // A failure from this second call reaches the caller although the activation has already been
  // accepted, so an error from this method does not prove that nothing was activated.
  return Call<CreateActivationsResponse>(ctx, kCreatedActivations, {.path = path});
}

Result<CreateNetworkListResponse> Client::CreateNetworkList(const Context& ctx,
                                                            const CreateNetworkListRequest& request) const {
  // The same record is validated and then sent as the body.
  return Call<CreateNetworkListResponse>(ctx, kCreateNetworkList, {.checked = request, .body = request});
}

Status Client::CheckCreateNetworkList(const CreateNetworkListRequest& request) const {
  // Uses the same Op and the same checked record as CreateNetworkList, which keeps the two
  // verdicts alike: a rule added to the request's FIELDS reaches both. No Context is needed, and
  // neither path nor body is given.
  return Check(kCreateNetworkList, {.checked = request});
}

Result<GetActivationResponse> Client::GetActivation(const Context& ctx, const GetActivationRequest& request) const {
  return Call<GetActivationResponse>(ctx, kGetActivation,
                                     {.checked = request, .path = api::Values(request.ActivationID)});
}

Result<GetActivationsResponse> Client::GetActivations(const Context& ctx, const GetActivationsRequest& request) const {
  // The order of the values matters: the list's id fills the first placeholder and the network the
  // second.
  return Call<GetActivationsResponse>(ctx, kGetActivations,
                                      {.checked = request, .path = api::Values(request.UniqueID, request.Network)});
}

Result<GetNetworkListResponse> Client::GetNetworkList(const Context& ctx, const GetNetworkListRequest& request) const {
  return Call<GetNetworkListResponse>(ctx, kGetNetworkList,
                                      {.checked = request, .path = api::Values(request.UniqueID)});
}

Result<GetNetworkListDescriptionResponse> Client::GetNetworkListDescription(
    const Context& ctx, const GetNetworkListDescriptionRequest& request) const {
  // Only UniqueID is used. Name and Description of the request are not sent and do not narrow the
  // answer.
  return Call<GetNetworkListDescriptionResponse>(ctx, kGetNetworkListDescription,
                                                 {.checked = request, .path = api::Values(request.UniqueID)});
}

Result<GetNetworkListSubscriptionResponse> Client::GetNetworkListSubscription(
    const Context& ctx, const GetNetworkListSubscriptionRequest&) const {
  return Call<GetNetworkListSubscriptionResponse>(ctx, kGetNetworkListSubscription, {});
}

Result<GetNetworkListsResponse> Client::GetNetworkLists(const Context& ctx,
                                                        const GetNetworkListsRequest& request) const {
  // The full listing is fetched even when a filter is set, so a narrow filter saves no traffic.
  GetNetworkListsResponse all = TRY(Call<GetNetworkListsResponse>(ctx, kGetNetworkLists, {}));
  // Without a filter the answer goes back as it came, so an empty array stays an empty array. The
  // filtering below would turn it into an absent one.
  if (request.Name.empty() && request.Type.empty()) return all;
  // The links belong to the listing as a whole, so they are kept whatever the filter leaves over.
  GetNetworkListsResponse chosen{.Links = std::move(all.Links)};
  // An absent array counts as an empty one. value_or gives a copy that lives as long as the loop,
  // so elements can be moved out of it without touching `all`.
  for (auto& list : all.NetworkLists.value_or(std::vector<GetNetworkListsResponseListElement>())) {
    if (!Matches(request, list)) continue;
    // The vector is created at the first match, so NetworkLists stays absent when nothing matches.
    // With Type "IP" over an IP, a GEO and an IP list, the first and third are kept in that order;
    // over GEO lists alone the result has no array at all.
    if (!chosen.NetworkLists) chosen.NetworkLists.emplace();
    chosen.NetworkLists->push_back(std::move(list));
  }
  return chosen;
}

Result<RemoveActivationsResponse> Client::RemoveActivations(const Context& ctx,
                                                            const RemoveActivationsRequest& request) const {
  // The list and the network go into the path, and the whole request is also the body.
  return Call<RemoveActivationsResponse>(ctx, kRemoveActivations,
                                         {.path = api::Values(request.UniqueID, request.Network), .body = request});
}

Result<RemoveNetworkListResponse> Client::RemoveNetworkList(const Context& ctx,
                                                            const RemoveNetworkListRequest& request) const {
  return Call<RemoveNetworkListResponse>(ctx, kRemoveNetworkList,
                                         {.checked = request, .path = api::Values(request.UniqueID)});
}

Result<RemoveNetworkListSubscriptionResponse> Client::RemoveNetworkListSubscription(
    const Context& ctx, const RemoveNetworkListSubscriptionRequest& request) const {
  return Call<RemoveNetworkListSubscriptionResponse>(ctx, kRemoveNetworkListSubscription, {.body = request});
}

Result<UpdateNetworkListResponse> Client::UpdateNetworkList(const Context& ctx,
                                                            const UpdateNetworkListRequest& request) const {
  // UniqueID goes into both the path and the body. SyncPoint is written even when it is 0, whereas
  // an empty ContractID or a GroupID of 0 is left out.
  return Call<UpdateNetworkListResponse>(ctx, kUpdateNetworkList,
                                         {.checked = request, .path = api::Values(request.UniqueID), .body = request});
}

Result<UpdateNetworkListDescriptionResponse> Client::UpdateNetworkListDescription(
    const Context& ctx, const UpdateNetworkListDescriptionRequest& request) const {
  // The answer type keeps nothing, so a caller that needs the stored description must read it
  // again.
  return Call<UpdateNetworkListDescriptionResponse>(
      ctx, kUpdateNetworkListDescription, {.checked = request, .path = api::Values(request.UniqueID), .body = request});
}

Result<UpdateNetworkListSubscriptionResponse> Client::UpdateNetworkListSubscription(
    const Context& ctx, const UpdateNetworkListSubscriptionRequest& request) const {
  return Call<UpdateNetworkListSubscriptionResponse>(ctx, kUpdateNetworkListSubscription, {.body = request});
}

}  // namespace orbisk::networklist
