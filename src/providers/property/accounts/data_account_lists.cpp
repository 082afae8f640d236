// orbisk_contracts, orbisk_groups, orbisk_property_products and orbisk_property_rule_formats: the lists of the
// account, a family of data sources. Each member gives its list's rows and writes the list and the ID; its log name,
// inputs and description are columns.
#include "apiclient/propctl/account.h"
#include "core/cache.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/validators.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Contract;
using propctl::Group;
using propctl::ProductItem;

// One row of the table in Lists(), from which DefineList makes a data source. The texts are views,
// so a row must point at literals or other storage that outlives it.
struct AccountList {
  std::string_view name;
  std::string_view log_name;
  // The attribute that holds the result, which `read` must write under this same key.
  std::string_view key;  // Of the list.
  Attribute list;
  // Left empty by a list that needs nothing from the configuration.
  Block inputs;
  Callback read;
  std::string_view description;
};

// Tries the cache before the API. A hit is neither of the two errors tested, so the same line that
// returns a hit also returns an unexpected cache error. A missing entry or a disabled cache goes
// on to the request.
Result<propctl::GetContractsResponse> getContracts(const Context& ctx, const Meta& meta) {
  constexpr std::string_view kBucket = "property", kKey = "contracts";
  auto cached = cache::Get<propctl::GetContractsResponse>(ctx, kBucket, kKey);
  if (!cached.Is(cache::ErrCacheEntryNotFound) && !cached.Is(cache::ErrCacheDisabled)) return cached;
  auto response = TRY(Client(meta).GetContracts(ctx));
  const Status stored = cache::Set(ctx, kBucket, kKey, response);
  // A disabled cache is no reason to fail, but another error in storing fails the call even though
  // the contracts have arrived.
  if (!stored.ok() && !stored.Is(cache::ErrCacheDisabled)) return stored.error();
  return response;
}

Status dataContractsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing Contracts");
  const auto response = TRY(getContracts(ctx, meta).Wrap("error listing contracts"));
  // An account without contracts is an error here, not an empty list.
  if (response.Contracts.Items.empty()) return ErrNoContractsFound;
  d.SetId(response.AccountID);
  return d.SetRecords("contracts", response.Contracts.Items).Wrap("error setting contracts");
}

// The data source's ID is the digest of this text, so its form must not change.
std::string GroupsText(const std::vector<Group>& groups) {
  Json::Array list;
  for (const Group& group : groups) {
    list.emplace_back(Json::Object{
        {"contract_ids", Json::Array(group.ContractIDs.begin(), group.ContractIDs.end())},
        {"group_id", group.GroupID},
        {"group_name", group.GroupName},
        {"parent_group_id", group.ParentGroupID},
    });
  }
  // The groups go in as the API orders them, so the same groups in another order give another ID.
  return Json(std::move(list)).Dump();
}

// Unlike the contracts, an empty answer is accepted: the list is then empty and the ID is the
// digest of an empty array. The ID is set after the rows, so a failure to store them leaves none.
Status dataPropertyMultipleGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("[Orbisk Property Groups] Start Searching for group records");
  const std::vector<Group> groups = TRY(Client(meta).GetGroups(ctx)).Groups.Items;
  TRY(d.SetRecords("groups", groups));
  d.SetId(GetSHAString(GroupsText(groups)));
  ctx.Log().Debug("[Orbisk Property Groups] Done");
  return {};
}

// Likewise.
std::string ProductsID(const std::vector<ProductItem>& products) {
  Json::Array list;
  for (const ProductItem& product : products) {
    list.emplace_back(Json::Object{{"product_id", product.ProductID}, {"product_name", product.ProductName}});
  }
  // The digest covers the products' IDs and names and not the contract, so two contracts that
  // offer the same products in the same order share an ID.
  return GetSHAString(Json(std::move(list)).Dump());
}

Status dataPropertyProductsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // The schema's IsNotBlank has already turned down a blank contract.
  const std::string contract = TRY(GetStringValue("contract_id", d));
  ctx.Log().Debug("[Orbisk Property Products] Start searching for product records");
  const auto products = TRY(Client(meta).GetProducts(ctx, {contract})).Products.Items;
  d.SetId(ProductsID(products));
  return d.SetRecords("products", products);
}

Status dataPropertyRuleFormatsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("read property rule formats");
  const auto formats = TRY(Client(meta).GetRuleFormats(ctx)).RuleFormats;
  if (formats.Items.empty()) return ErrRuleFormatsNotFound;
  // A fixed ID will do, as the list takes no input and there is one for the whole platform.
  d.SetId("rule_format");
  // The rows are plain strings, not records with fields, so the whole item list is written as one
  // record; `rule_format` is bound to its `Items`.
  return d.SetRecord(formats);
}

Block ContractBlock() {
  // A constant starting point: Field and Description give a new attribute and leave this one
  // unchanged, so each entry can start from it. GroupBlock and ProductBlock do the same.
  const Attribute text = String().Computed();
  return {
      {"contract_id", text.Field(&Contract::ContractID).Description("The contract's ID")},
      {"contract_type_name", text.Field(&Contract::ContractTypeName).Description("The name of the contract's type")}};
}

Block GroupBlock() {
  const Attribute text = String().Computed();
  return {{"group_id", text.Field(&Group::GroupID).Description("The group's ID")},
          {"group_name", text.Field(&Group::GroupName).Description(about::kGroupName)},
          {"parent_group_id",
           text.Field(&Group::ParentGroupID).Description("The ID of the group above it; empty at the top of the tree")},
          {"contract_ids",
           ListOf(String()).Computed().Field(&Group::ContractIDs).Description("The IDs of the group's contracts")}};
}

Block ProductBlock() {
  const Attribute text = String().Computed();
  return {{"product_name", text.Field(&ProductItem::ProductName).Description("The product's name")},
          {"product_id", text.Field(&ProductItem::ProductID).Description("The product's ID")}};
}

std::span<const AccountList> Lists() {
  // Built on the first call and kept until the program ends, so the span returned below and the
  // views inside the rows stay valid.
  static const AccountList lists[] = {
      {.name = "orbisk_contracts",
       .log_name = "dataContracts",
       .key = "contracts",
       .list = ListOf(ContractBlock()).Description("List of contracts"),
       .read = dataContractsRead,
       .description = "The contracts of the account; the ID is the account's."},
      {.name = "orbisk_groups",
       .log_name = "dataPropertyMultipleGroups",
       .key = "groups",
       .list = ListOf(GroupBlock()).Description("List of groups"),
       .read = dataPropertyMultipleGroupsRead,
       .description = "The groups of the account, each with its parent and its contracts."},
      {.name = "orbisk_property_products",
       .log_name = "dataPropertyProducts",
       .key = "products",
       .list = ListOf(ProductBlock()).Description("List of products"),
       .inputs = {{"contract_id", String()
                                      .Required()
                                      .Validate(IsNotBlank)
                                      .Description("The contract whose products to list, such as \"ctr_1-ABC\"")}},
       .read = dataPropertyProductsRead,
       .description = "The products that a contract offers, by ID and name."},
      {.name = "orbisk_property_rule_formats",
       .log_name = "dataPropertyRuleFormats",
       .key = "rule_format",
       .list = ListOf(String())
                   .Field(&propctl::ItemList<std::string>::Items, Only::kToState)
                   .Description("The rule formats that the platform knows, such as \"v2024-01-09\""),
       .read = dataPropertyRuleFormatsRead,
       .description = "The rule formats in which the platform takes rule trees."},
  };
  return lists;
}

// Adds the list under its key to the row's inputs and marks it as computed there, so the rows
// needn't do so. For the contracts the schema is `contracts` alone; for the products it is
// `contract_id` and `products`.
DataSource DefineList(const AccountList& list) {
  return {.schema = list.inputs.With({{std::string(list.key), list.list.Computed()}}),
          .read = list.read,
          .description = std::string(list.description),
          .log = {kLogTag, list.log_name}};
}

// The names of the rows of Lists(), in their order.
constexpr std::string_view kNames[] = {"orbisk_contracts", "orbisk_groups", "orbisk_property_products",
                                       "orbisk_property_rule_formats"};

}  // namespace

// The names are compile-time constants, while the rows are reached through a function, which lets
// this be initialised without building the table. A new list needs a row in Lists() and its name
// at the same position in kNames.
constinit const tf::Listing<tf::DataSourceType> kAccountListDataSources =
    plugin::kNamedFamily<kNames, Lists, DefineList>;

}  // namespace orbisk::property_provider
