#include "apiclient/scriptlets/keystash.h"

#include "apiclient/scriptlets/client.h"
#include "base/validation.h"

namespace orbisk::scriptlets {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

constexpr std::string_view kParseFailure = "failed to parse url";
constexpr std::string_view kReadFailure = "failed to fetch data";

api::Url NamespacesPath(std::string_view network) { return Path("/keystash/v1/networks/{}/namespaces", network); }
api::Url NamespacePath(std::string_view network, std::string_view name) {
  return Path("/keystash/v1/networks/{}/namespaces/{}", network, name);
}
api::Url ItemPath(const ItemsRequestParams& group, std::string_view item) {
  return Path("/keystash/v1/networks/{}/namespaces/{}/groups/{}/items/{}", group.Network, group.NamespaceID,
              group.GroupID, item);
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
  api::Url url = NamespacesPath(request.Network);
  if (request.Details) url.Query("details", "on");
  return Call<ListKeyStashNamespacesResponse>(
      ctx, Operation(ErrListKeyStashNamespaces).Check(request).Get(std::move(url)).BuildFailsAs(kParseFailure));
}

Result<Namespace> Client::GetKeyStashNamespace(const Context& ctx, const GetKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(
      ctx, Operation(ErrGetKeyStashNamespace).Check(request).Get(NamespacePath(request.Network, request.Name)));
}

Result<Namespace> Client::CreateKeyStashNamespace(const Context& ctx,
                                                  const CreateKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(ctx, Operation(ErrCreateKeyStashNamespace)
                                  .Check(request)
                                  .Post(NamespacesPath(request.Network))
                                  .Body(request.Namespace));
}

Result<Namespace> Client::UpdateKeyStashNamespace(const Context& ctx,
                                                  const UpdateKeyStashNamespaceRequest& request) const {
  return Call<Namespace>(ctx, Operation(ErrUpdateKeyStashNamespace)
                                  .Check(request)
                                  .Put(NamespacePath(request.Network, request.UpdateNamespace.Name))
                                  .Body(request.UpdateNamespace));
}

Result<std::vector<std::string>> Client::ListGroupsWithinNamespace(
    const Context& ctx, const ListGroupsWithinNamespaceRequest& request) const {
  return Call<std::vector<std::string>>(
      ctx, Operation(ErrListGroupsWithinNamespace)
               .Check(request, Findings::kListedBelow)
               .Get(Path("/keystash/v1/networks/{}/namespaces/{}/groups", request.Network, request.NamespaceID)));
}

Result<KeyStashInitializationStatus> Client::InitializeKeyStash(const Context& ctx) const {
  return Call<KeyStashInitializationStatus>(
      ctx, Operation(ErrInitializeKeyStash).Put(Path("/keystash/v1/initialize")).Accept({201}));
}

Result<KeyStashInitializationStatus> Client::GetKeyStashInitializationStatus(const Context& ctx) const {
  return Call<KeyStashInitializationStatus>(
      ctx, Operation(ErrGetKeyStashInitializationStatus).Get(Path("/keystash/v1/initialize")));
}

Result<std::vector<std::string>> Client::ListItems(const Context& ctx, const ListItemsRequest& request) const {
  const ItemsRequestParams& group = request.ItemsRequestParams;
  return Call<std::vector<std::string>>(ctx, Operation(ErrListItems)
                                                 .Check(request)
                                                 .Get(Path("/keystash/v1/networks/{}/namespaces/{}/groups/{}",
                                                           group.Network, group.NamespaceID, group.GroupID)));
}

Result<std::string> Client::GetItem(const Context& ctx, const GetItemRequest& request) const {
  return CallForText(ctx, Operation(ErrGetItem)
                              .Check(request)
                              .Get(ItemPath(request.ItemsRequestParams, request.ItemID))
                              .ReadFailsAs(kReadFailure));
}

Result<std::string> Client::UpsertItem(const Context& ctx, const UpsertItemRequest& request) const {
  return CallForText(ctx, Operation(ErrUpsertItem)
                              .Check(request)
                              .Put(ItemPath(request.ItemsRequestParams, request.ItemID))
                              .RawBody(request.ItemData)
                              .HeaderIfSet("Content-Type", ItemContentType(request.ItemData))
                              .ReadFailsAs(kReadFailure));
}

Result<std::string> Client::DeleteItem(const Context& ctx, const DeleteItemRequest& request) const {
  return CallForText(ctx, Operation(ErrDeleteItem)
                              .Check(request)
                              .Delete(ItemPath(request.ItemsRequestParams, request.ItemID))
                              .ReadFailsAs(kReadFailure));
}

Result<CreateKeyStashAccessTokenResponse> Client::CreateKeyStashAccessToken(
    const Context& ctx, const CreateKeyStashAccessTokenRequest& request) const {
  return Call<CreateKeyStashAccessTokenResponse>(
      ctx, Operation(ErrCreateKeyStashAccessToken).Check(request).Post(Path("/keystash/v1/tokens")).Body(request));
}

Result<GetKeyStashAccessTokenResponse> Client::GetKeyStashAccessToken(
    const Context& ctx, const GetKeyStashAccessTokenRequest& request) const {
  return Call<GetKeyStashAccessTokenResponse>(ctx, Operation(ErrGetKeyStashAccessToken)
                                                       .Check(request)
                                                       .Get(Path("/keystash/v1/tokens/{}", request.TokenName))
                                                       .BuildFailsAs(kParseFailure));
}

Result<ListKeyStashAccessTokensResponse> Client::ListKeyStashAccessTokens(
    const Context& ctx, const ListKeyStashAccessTokensRequest& request) const {
  api::Url url = Path("/keystash/v1/tokens");
  if (request.IncludeExpired) url.Query("includeExpired", "true");
  return Call<ListKeyStashAccessTokensResponse>(
      ctx, Operation(ErrListKeyStashAccessTokens).Get(std::move(url)).BuildFailsAs(kParseFailure));
}

Result<DeleteKeyStashAccessTokenResponse> Client::DeleteKeyStashAccessToken(
    const Context& ctx, const DeleteKeyStashAccessTokenRequest& request) const {
  return Call<DeleteKeyStashAccessTokenResponse>(ctx, Operation(ErrDeleteKeyStashAccessToken)
                                                          .Check(request, Findings::kJoinedBelow)
                                                          .Delete(Path("/keystash/v1/tokens/{}", request.TokenName))
                                                          .BuildFailsAs(kParseFailure));
}

}  // namespace orbisk::scriptlets
