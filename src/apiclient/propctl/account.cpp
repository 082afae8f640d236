#include "apiclient/propctl/account.h"

#include "apiclient/propctl/client.h"

namespace orbisk::propctl {

using api::Operation;
using api::Path;

Result<GetContractsResponse> Client::GetContracts(const Context& ctx) const {
  return Call<GetContractsResponse>(ctx, Operation(ErrGetContracts).Get(Path("/propctl/v1/contracts")));
}

Result<GetGroupsResponse> Client::GetGroups(const Context& ctx) const {
  return Call<GetGroupsResponse>(ctx, Operation(ErrGetGroups).Get(Path("/propctl/v1/groups")));
}

Result<GetProductsResponse> Client::GetProducts(const Context& ctx, const GetProductsRequest& request) const {
  return Call<GetProductsResponse>(ctx, Operation(ErrGetProducts)
                                            .CheckFirst(request)
                                            .Get(Path("/propctl/v1/products").Query("contractId", request.ContractID)));
}

Result<ClientSettingsBody> Client::GetClientSettings(const Context& ctx) const {
  return Call<ClientSettingsBody>(ctx, Operation(ErrGetClientSettings).Get(Path("/propctl/v1/client-settings")));
}

Result<ClientSettingsBody> Client::UpdateClientSettings(const Context& ctx, const ClientSettingsBody& request) const {
  return Call<ClientSettingsBody>(
      ctx, Operation(ErrUpdateClientSettings).Put(Path("/propctl/v1/client-settings")).Body(request));
}

Result<GetRuleFormatsResponse> Client::GetRuleFormats(const Context& ctx) const {
  return Call<GetRuleFormatsResponse>(ctx, Operation(ErrGetRuleFormats).Get(Path("/propctl/v1/rule-formats")));
}

Result<SearchResponse> Client::SearchProperties(const Context& ctx, const SearchRequest& request) const {
  const Json body = Json::Object{{request.Key, request.Value}};
  return Call<SearchResponse>(
      ctx,
      Operation(ErrSearchProperties).CheckFirst(request).Post(Path("/propctl/v1/search/find-by-value")).Body(body));
}

}  // namespace orbisk::propctl
