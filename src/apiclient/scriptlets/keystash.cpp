#include "apiclient/scriptlets/keystash.h"

#include "apiclient/scriptlets/client.h"
#include "base/validation.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;

constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kReadFailure = "failed to fetch data";
constexpr std::string_view kNamespaces = "/keystash/v1/networks/{}/namespaces";
constexpr std::string_view kNamespace = "/keystash/v1/networks/{}/namespaces/{}";
constexpr std::string_view kItem = "/keystash/v1/networks/{}/namespaces/{}/groups/{}/items/{}";
constexpr std::string_view kInitialize = "/keystash/v1/initialize";
constexpr std::string_view kTokens = "/keystash/v1/tokens";
constexpr std::string_view kToken = "/keystash/v1/tokens/{}";

constexpr api::Op kListKeyStashNamespaces{
    .sentinel = &ErrListKeyStashNamespaces, .method = "GET", .path = kNamespaces, .build_failure = kParseFailure};
constexpr api::Op kGetKeyStashNamespace{.sentinel = &ErrGetKeyStashNamespace, .method = "GET", .path = kNamespace};
constexpr api::Op kCreateKeyStashNamespace{
    .sentinel = &ErrCreateKeyStashNamespace, .method = "POST", .path = kNamespaces};
constexpr api::Op kUpdateKeyStashNamespace{
    .sentinel = &ErrUpdateKeyStashNamespace, .method = "PUT", .path = kNamespace};
constexpr api::Op kListGroupsWithinNamespace{.sentinel = &ErrListGroupsWithinNamespace,
                                             .method = "GET",
                                             .path = "/keystash/v1/networks/{}/namespaces/{}/groups",
                                             .findings = Findings::kListedBelow};
constexpr api::Op kInitializeKeyStash{
    .sentinel = &ErrInitializeKeyStash, .method = "PUT", .path = kInitialize, .accept = {201}};
constexpr api::Op kGetKeyStashInitializationStatus{
    .sentinel = &ErrGetKeyStashInitializationStatus, .method = "GET", .path = kInitialize};
constexpr api::Op kListItems{
    .sentinel = &ErrListItems, .method = "GET", .path = "/keystash/v1/networks/{}/namespaces/{}/groups/{}"};
constexpr api::Op kGetItem{.sentinel = &ErrGetItem, .method = "GET", .path = kItem, .read_failure = kReadFailure};
constexpr api::Op kUpsertItem{.sentinel = &ErrUpsertItem, .method = "PUT", .path = kItem, .read_failure = kReadFailure};
constexpr api::Op kDeleteItem{
    .sentinel = &ErrDeleteItem, .method = "DELETE", .path = kItem, .read_failure = kReadFailure};
constexpr api::Op kCreateKeyStashAccessToken{
    .sentinel = &ErrCreateKeyStashAccessToken, .method = "POST", .path = kTokens};
constexpr api::Op kGetKeyStashAccessToken{
    .sentinel = &ErrGetKeyStashAccessToken, .method = "GET", .path = kToken, .build_failure = kParseFailure};
constexpr api::Op kListKeyStashAccessTokens{
    .sentinel = &ErrListKeyStashAccessTokens, .method = "GET", .path = kTokens, .build_failure = kParseFailure};
constexpr api::Op kDeleteKeyStashAccessToken{.sentinel = &ErrDeleteKeyStashAccessToken,
                                             .method = "DELETE",
                                             .path = kToken,
                                             .findings = Findings::kJoinedBelow,
                                             .build_failure = kParseFailure};

std::vector<std::string> OfGroup(const ItemsRequestParams& group) {
  return api::Values(group.Network, group.NamespaceID, group.GroupID);
}

template <class Request>
std::vector<std::string> OfItem(const Request& request) {
  const ItemsRequestParams& group = request.ItemsRequestParams;
  return api::Values(group.Network, group.NamespaceID, group.GroupID, request.ItemID);
}

// Plain text is sent as such; a JSON value is left to the session's default.
std::string ItemContentType(std::string_view item) { return Json::Parse(item).ok() ? "" : "text/plain"; }

}  // namespace

Status validateRetention(const std::optional<int64_t>& retention) {
  const int64_t seconds = retention.value_or(0);
  if (seconds == 0 || (seconds >= 86400 && seconds <= 315360000)) return {};
  return Error("a non zero value specified for retention period cannot be less than 86400 or more than 315360000");
}

Status validateGroupID(const std::optional<int64_t>& group_id) {
  if (group_id.value_or(0) < 0) return Error("cannot be less than 0");
  return {};
}

Status CreateKeyStashAccessTokenRequest::AllowedSomewhere(const CreateKeyStashAccessTokenRequest& request) {
  if (request.AllowOnProduction || request.AllowOnStaging) return {};
  return Error("at least one of AllowOnProduction or AllowOnStaging has to be provided");
}

// The names of the namespaces, taken as a list.
Status CreateKeyStashAccessTokenRequest::NamesGiven(const CreateKeyStashAccessTokenRequest& request) {
  if (request.NamespacePermissions.empty()) return Error("cannot be blank");
  FieldErrors findings;
  size_t index = 0;
  for (const auto& [name, permissions] : request.NamespacePermissions) {
    if (name.empty()) findings.nested[std::to_string(index)].message = "cannot be blank";
    ++index;
  }
  return JoinValidationErrors(findings);
}

Result<ListKeyStashNamespacesResponse> Client::ListKeyStashNamespaces(
    const Context& ctx, const ListKeyStashNamespacesRequest& request) const {
  api::Query query;
  if (request.Details) query.Add("details", "on");
  return Call<ListKeyStashNamespacesResponse>(
      ctx, kListKeyStashNamespaces, {.checked = request, .path = api::Values(request.Network), .query = query});
}

Result<Namespace> Client::GetKeyStashNamespace(const Context& ctx, const GetKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(ctx, kGetKeyStashNamespace,
                         {.checked = request, .path = api::Values(request.Network, request.Name)});
}

Result<Namespace> Client::CreateKeyStashNamespace(const Context& ctx,
                                                  const CreateKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(ctx, kCreateKeyStashNamespace,
                         {.checked = request, .path = api::Values(request.Network), .body = request.Namespace});
}

Status Client::CheckCreateKeyStashNamespace(const CreateKeyStashNamespaceRequest& request) const {
  return Check(kCreateKeyStashNamespace,
               {.checked = request, .path = api::Values(request.Network), .body = request.Namespace});
}

Result<Namespace> Client::UpdateKeyStashNamespace(const Context& ctx,
                                                  const UpdateKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(ctx, kUpdateKeyStashNamespace,
                         {.checked = request,
                          .path = api::Values(request.Network, request.UpdateNamespace.Name),
                          .body = request.UpdateNamespace});
}

Result<std::vector<std::string>> Client::ListGroupsWithinNamespace(
    const Context& ctx, const ListGroupsWithinNamespaceRequest& request) const {
  return Call<std::vector<std::string>>(
      ctx, kListGroupsWithinNamespace, {.checked = request, .path = api::Values(request.Network, request.NamespaceID)});
}

Result<KeyStashInitializationStatus> Client::InitializeKeyStash(const Context& ctx) const {
  return Call<KeyStashInitializationStatus>(ctx, kInitializeKeyStash, {});
}

Result<KeyStashInitializationStatus> Client::GetKeyStashInitializationStatus(const Context& ctx) const {
  return Call<KeyStashInitializationStatus>(ctx, kGetKeyStashInitializationStatus, {});
}

Result<std::vector<std::string>> Client::ListItems(const Context& ctx, const ListItemsRequest& request) const {
  return Call<std::vector<std::string>>(ctx, kListItems,
                                        {.checked = request, .path = OfGroup(request.ItemsRequestParams)});
}

Result<std::string> Client::GetItem(const Context& ctx, const GetItemRequest& request) const {
  return CallForText(ctx, kGetItem, {.checked = request, .path = OfItem(request)});
}

Result<std::string> Client::UpsertItem(const Context& ctx, const UpsertItemRequest& request) const {
  return CallForText(ctx, kUpsertItem,
                     {.checked = request,
                      .path = OfItem(request),
                      .headers = {{"Content-Type", ItemContentType(request.ItemData)}},
                      .raw_body = request.ItemData});
}

Status Client::CheckUpsertItem(const UpsertItemRequest& request) const {
  return Check(kUpsertItem, {.checked = request});
}

Result<std::string> Client::DeleteItem(const Context& ctx, const DeleteItemRequest& request) const {
  return CallForText(ctx, kDeleteItem, {.checked = request, .path = OfItem(request)});
}

Result<CreateKeyStashAccessTokenResponse> Client::CreateKeyStashAccessToken(
    const Context& ctx, const CreateKeyStashAccessTokenRequest& request) const {
  return Call<CreateKeyStashAccessTokenResponse>(ctx, kCreateKeyStashAccessToken,
                                                 {.checked = request, .body = request});
}

Result<GetKeyStashAccessTokenResponse> Client::GetKeyStashAccessToken(
    const Context& ctx, const GetKeyStashAccessTokenRequest& request) const {
  return Call<GetKeyStashAccessTokenResponse>(ctx, kGetKeyStashAccessToken,
                                              {.checked = request, .path = api::Values(request.TokenName)});
}

Result<ListKeyStashAccessTokensResponse> Client::ListKeyStashAccessTokens(
    const Context& ctx, const ListKeyStashAccessTokensRequest& request) const {
  api::Query query;
  if (request.IncludeExpired) query.Add("includeExpired", true);
  return Call<ListKeyStashAccessTokensResponse>(ctx, kListKeyStashAccessTokens, {.query = query});
}

Result<DeleteKeyStashAccessTokenResponse> Client::DeleteKeyStashAccessToken(
    const Context& ctx, const DeleteKeyStashAccessTokenRequest& request) const {
  return Call<DeleteKeyStashAccessTokenResponse>(ctx, kDeleteKeyStashAccessToken,
                                                 {.checked = request, .path = api::Values(request.TokenName)});
}

}  // namespace orbisk::scriptlets
