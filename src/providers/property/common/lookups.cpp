#include "providers/property/common/lookups.h"

#include <algorithm>

#include "core/identifiers.h"
#include "providers/property/common/errors.h"

namespace orbisk::property_provider {
namespace {

using namespace propctl;

// The client's failure is only quoted: a 404 for the list does not mean that the item is missing.
template <class Response>
Result<Response> Fetched(Result<Response> response, const Sentinel& failure) {
  if (!response.ok()) return Errorf("{}: {}", failure, response.error().Text());
  return response;
}

template <class Item>
Result<Item> Pick(const ItemList<Item>& list, std::string Item::* id, const std::string& wanted,
                  const Sentinel& missing) {
  const auto item = std::ranges::find(list.Items, wanted, id);
  if (item == list.Items.end()) return Errorf("{}: {}", missing, wanted);
  return *item;
}

}  // namespace

Result<Group> getGroup(const Context& ctx, const propctl::Client& client, const std::string& group_id) {
  ctx.Log().Debug("Fetching groups");
  const auto response = TRY(Fetched(client.GetGroups(ctx), ErrFetchingGroups));
  Group group = TRY(Pick(response.Groups, &Group::GroupID, AddPrefix(group_id, "grp_"), ErrGroupNotFound));
  ctx.Log().Debug("Group found: {}", group.GroupID);
  return group;
}

Result<Contract> getContract(const Context& ctx, const propctl::Client& client, const std::string& contract_id) {
  ctx.Log().Debug("Fetching contract");
  const auto response = TRY(Fetched(client.GetContracts(ctx), ErrFetchingContracts));
  Contract contract = TRY(Pick(response.Contracts, &Contract::ContractID, contract_id, ErrContractNotFound));
  ctx.Log().Debug("Contract found: {}", contract.ContractID);
  return contract;
}

Result<ProductItem> getProduct(const Context& ctx, const propctl::Client& client, const std::string& product_id,
                               const std::string& contract_id) {
  if (contract_id.empty()) return ErrContractIDRequired;
  ctx.Log().Debug("Fetching product");
  const auto response = TRY(Fetched(client.GetProducts(ctx, {contract_id}), ErrFetchingProduct));
  ProductItem product = TRY(Pick(response.Products, &ProductItem::ProductID, product_id, ErrProductNotFound));
  ctx.Log().Debug("Product found: {}", product.ProductID);
  return product;
}

Result<CPCode> findCPCode(const Context& ctx, const propctl::Client& client, const std::string& name,
                          const std::string& contract_id, const std::string& group_id) {
  const auto response = TRY(client.GetCPCodes(ctx, {contract_id, group_id}));
  for (const CPCode& code : response.CPCodes.Items) {
    if (code.ID == name || code.ID == "cpc_" + name || code.Name == name) return code;
  }
  return Errorf("{}: CP code: {}", ErrCPCodeNotFound, name);
}

Result<Property> findProperty(const Context& ctx, const std::string& name, const Meta& meta) {
  const propctl::Client client = property_provider::Client(meta);
  const auto hits = TRY(client.SearchProperties(ctx, {kSearchKeyPropertyName, name})).Versions.Items;
  if (hits.empty()) return Errorf("{}: {}", ErrPropertyNotFound, name);
  const SearchItem& hit = hits.front();
  return TRY(client.GetProperty(ctx, {hit.PropertyID, hit.ContractID, hit.GroupID})).Property;
}

}  // namespace orbisk::property_provider
