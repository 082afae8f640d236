/*
 * Sends the account-wide property requests: each method pairs one constant api::Op with the
 * options that Call needs and returns the decoded answer. An Op here names an error sentinel from
 * the header where the network-list ones carry failure texts.
 */
#include "apiclient/propctl/account.h"

#include "apiclient/propctl/client.h"

namespace orbisk::propctl {
namespace {

constexpr api::Op kGetContracts{.sentinel = &ErrGetContracts, .method = "GET", .path = "/propctl/v1/contracts"};
constexpr api::Op kGetGroups{.sentinel = &ErrGetGroups, .method = "GET", .path = "/propctl/v1/groups"};
// check_first is set on the two operations that pass a checked request, this one and the search.
constexpr api::Op kGetProducts{
    .sentinel = &ErrGetProducts, .method = "GET", .path = "/propctl/v1/products", .check_first = true};
constexpr api::Op kGetClientSettings{
    .sentinel = &ErrGetClientSettings, .method = "GET", .path = "/propctl/v1/client-settings"};
// Same path as the read above; only the verb tells them apart.
constexpr api::Op kUpdateClientSettings{
    .sentinel = &ErrUpdateClientSettings, .method = "PUT", .path = "/propctl/v1/client-settings"};
constexpr api::Op kGetRuleFormats{.sentinel = &ErrGetRuleFormats, .method = "GET", .path = "/propctl/v1/rule-formats"};
// A POST although it changes nothing, since the search term travels in the body.
constexpr api::Op kSearchProperties{.sentinel = &ErrSearchProperties,
                                    .method = "POST",
                                    .path = "/propctl/v1/search/find-by-value",
                                    .check_first = true};

}  // namespace

Result<GetContractsResponse> Client::GetContracts(const Context& ctx) const {
  return Call<GetContractsResponse>(ctx, kGetContracts, {});
}

Result<GetGroupsResponse> Client::GetGroups(const Context& ctx) const {
  return Call<GetGroupsResponse>(ctx, kGetGroups, {});
}

Result<GetProductsResponse> Client::GetProducts(const Context& ctx, const GetProductsRequest& request) const {
  // The contract goes into the query string, as contractId, and not into the path.
  return Call<GetProductsResponse>(ctx, kGetProducts,
                                   {.checked = request, .query = {{"contractId", request.ContractID}}});
}

Result<ClientSettingsBody> Client::GetClientSettings(const Context& ctx) const {
  return Call<ClientSettingsBody>(ctx, kGetClientSettings, {});
}

Result<ClientSettingsBody> Client::UpdateClientSettings(const Context& ctx, const ClientSettingsBody& request) const {
  // The body has the type that GetClientSettings returns, so settings can be read, changed and
  // sent back.
  return Call<ClientSettingsBody>(ctx, kUpdateClientSettings, {.body = request});
}

Result<GetRuleFormatsResponse> Client::GetRuleFormats(const Context& ctx) const {
  return Call<GetRuleFormatsResponse>(ctx, kGetRuleFormats, {});
}

Result<SearchResponse> Client::SearchProperties(const Context& ctx, const SearchRequest& request) const {
  // The key becomes the member name, so the request record cannot serve as the body itself: Key
  // "propertyName" with Value "shop" gives {"propertyName":"shop"}.
  const Json body = Json::Object{{request.Key, request.Value}};
  return Call<SearchResponse>(ctx, kSearchProperties, {.checked = request, .body = body});
}

}  // namespace orbisk::propctl
