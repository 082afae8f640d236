// orbisk_contracts and orbisk_property_products: the account's contracts, and what can be used under one.
#include "core/cache.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "core/validators.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/product.h"
#include "toolkit/value/pairing.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Contract;
using propctl::ProductItem;

// Reads through the cache: a stored response is returned at once, and a fetched one is stored for
// later callers.
Result<propctl::GetContractsResponse> getContracts(const Context& ctx, const Meta& meta) {
  // The key is fixed because the listing takes no parameters of its own.
  constexpr std::string_view kBucket = "property", kKey = "contracts";
  auto cached = cache::Get<propctl::GetContractsResponse>(ctx, kBucket, kKey);
  // Only a missing entry or a disabled cache leads on to a request. A hit and every other cache
  // failure leave here alike, so such a failure reaches the caller.
  if (!cached.Is(cache::ErrCacheEntryNotFound) && !cached.Is(cache::ErrCacheDisabled)) return cached;
  auto response = TRY(Client(meta).GetContracts(ctx));
  const Status stored = cache::Set(ctx, kBucket, kKey, response);
  // A disabled cache must not fail the read, but another failure to store does, even with the
  // response in hand.
  if (!stored.ok() && !stored.Is(cache::ErrCacheDisabled)) return stored.error();
  return response;
}

Status dataContractsRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, __func__);
  ctx.Log().Debug("Listing Contracts");
  const auto response = TRY(getContracts(ctx, meta).Wrap("error listing contracts"));
  // An account without contracts is an error, not an empty list, and it is found before any ID is
  // set.
  if (response.Contracts.Items.empty()) return ErrNoContractsFound;
  // The names here must match those of the block in dataSourceContracts, which declares the rows
  // being filled.
  const tf::Pairing<Contract> pairing{{"contract_id", &Contract::ContractID},
                                      {"contract_type_name", &Contract::ContractTypeName}};
  d.SetId(response.AccountID);
  return d.Set("contracts", pairing.ToList(response.Contracts.Items)).Wrap("error setting contracts");
}

// Derives the ID from the listing itself, as a hash of its JSON in the order received. Adding,
// removing, renaming or moving a product therefore changes the ID, while an unchanged listing
// keeps it.
std::string ProductsID(const std::vector<ProductItem>& products) {
  Json::Array list;
  for (const ProductItem& product : products) {
    list.emplace_back(Json::Object{{"product_id", product.ProductID}, {"product_name", product.ProductName}});
  }
  return GetSHAString(Json(std::move(list)).Dump());
}

Status dataPropertyProductsRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, __func__);
  const std::string contract = TRY(GetStringValue("contract_id", d));
  ctx.Log().Debug("[Orbisk Property Products] Start searching for product records");
  // Products are asked for anew at each read, without the cache that the contracts use. An empty
  // result is accepted and gives an empty list.
  const auto products = TRY(Client(meta).GetProducts(ctx, {contract})).Products.Items;
  const tf::Pairing<ProductItem> pairing{{"product_name", &ProductItem::ProductName},
                                         {"product_id", &ProductItem::ProductID}};
  d.SetId(ProductsID(products));
  return SetAttrs(d, {{"products", pairing.ToList(products)}});
}

}  // namespace

DataSource dataSourceContracts() {
  const Block contract = {{"contract_id", String().Computed()}, {"contract_type_name", String().Computed()}};
  return {.schema = {{"contracts", ListOf(contract).Computed().Description("List of contracts")}},
          .read = dataContractsRead};
}

DataSource dataSourcePropertyProducts() {
  const Block product = {{"product_name", String().Computed()}, {"product_id", String().Computed()}};
  return {.schema = {{"contract_id", String().Required().Validate(IsNotBlank)},
                     {"products", ListOf(product).Computed().Description("List of products")}},
          .read = dataPropertyProductsRead};
}

}  // namespace orbisk::property_provider
