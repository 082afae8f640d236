// orbisk_properties and orbisk_properties_search: the properties of a group, and the versions that match a search.
#include "core/getters.h"
#include "core/validators.h"
#include "providers/property/common/product.h"
#include "providers/property/common/scope.h"
#include "toolkit/value/pairing.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

const tf::Pairing<propctl::Property>& PropertyPairing() {
  using R = propctl::Property;
  static const tf::Pairing<R> pairing{
      {"contract_id", &R::ContractID},       {"group_id", &R::GroupID},
      {"latest_version", &R::LatestVersion}, {"note", &R::Note},
      {"product_id", &R::ProductID},         {"production_version", &R::ProductionVersion},
      {"property_id", &R::PropertyID},       {"property_name", &R::PropertyName},
      {"rule_format", &R::RuleFormat},       {"staging_version", &R::StagingVersion},
  };
  return pairing;
}

Block PropertyBlock() {
  const Attribute text = String().Computed(), number = Int().Computed();
  return {
      {"contract_id", text},      {"group_id", text},
      {"latest_version", number}, {"note", text},
      {"product_id", text},       {"production_version", number},
      {"property_id", text},      {"property_name", text},
      {"rule_format", text},      {"staging_version", number},
  };
}

Status dataPropertiesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing Properties");
  const Scope scope = TRY(GetScope(d));
  const auto response =
      TRY(Client(meta).GetProperties(ctx, {scope.ContractID, scope.GroupID}).Wrap("error listing properties"));
  d.SetId(scope.GroupID + scope.ContractID);
  return d.Set("properties", PropertyPairing().ToList(response.Properties.Items)).Wrap("error setting properties");
}

const tf::Pairing<propctl::SearchItem>& HitPairing() {
  using R = propctl::SearchItem;
  static const tf::Pairing<R> pairing{
      {"account_id", &R::AccountID},
      {"asset_id", &R::AssetID},
      {"contract_id", &R::ContractID},
      {"group_id", &R::GroupID},
      {"property_id", &R::PropertyID},
      {"property_version", &R::PropertyVersion},
      {"property_name", &R::PropertyName},
      {"edge_hostname", &R::EdgeHostname},
      {"hostname", &R::Hostname},
      {"production_status", &R::ProductionStatus},
      {"staging_status", &R::StagingStatus},
      {"updated_by_user", &R::UpdatedByUser},
      {"updated_date", &R::UpdatedDate},
  };
  return pairing;
}

Block HitBlock() {
  const Attribute text = String().Computed(), number = Int().Computed();
  return {
      {"account_id", text},   {"asset_id", text},           {"contract_id", text},    {"group_id", text},
      {"property_id", text},  {"property_version", number}, {"property_name", text},  {"edge_hostname", text},
      {"hostname", text},     {"production_status", text},  {"staging_status", text}, {"updated_by_user", text},
      {"updated_date", text},
  };
}

Status dataPropertiesSearchRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Searching properties");
  const std::string key = TRY(GetStringValue("key", d));
  const std::string value = TRY(GetStringValue("value", d));
  const auto response = TRY(Client(meta).SearchProperties(ctx, {key, value}).Wrap("could not load properties"));
  d.SetId(key + ":" + value);
  return d.Set("properties", HitPairing().ToList(response.Versions.Items)).Wrap("error setting properties");
}

DataSource dataSourceProperties() {
  return {.schema = {{"group_id", String().Required().Validate(IsNotBlank)},
                     {"contract_id", String().Required().Validate(IsNotBlank)},
                     {"properties", ListOf(PropertyBlock()).Computed().Description("List of properties")}},
          .read = dataPropertiesRead,
          .log = {kLogTag, "dataProperties"}};
}

DataSource dataSourcePropertiesSearch() {
  const tf::Validator is_key = ValidateStringInSlice(
      {propctl::kSearchKeyEdgeHostname, propctl::kSearchKeyHostname, propctl::kSearchKeyPropertyName});
  return {.schema = {{"key", String().Required().Validate(is_key).Description(
                                 "Key must have one of three values: 'edgeHostname', 'hostname' or 'propertyName'")},
                     {"value", String().Required().Validate(IsNotBlank).Description("Value of Search")},
                     {"properties", ListOf(HitBlock()).Computed().Description("List of properties")}},
          .read = dataPropertiesSearchRead,
          .log = {kLogTag, "dataPropertiesSearch"}};
}

}  // namespace

tf::Entry<tf::DataSourceType> NewPropertiesDataSource() {
  return plugin::Register("orbisk_properties", dataSourceProperties);
}

tf::Entry<tf::DataSourceType> NewPropertiesSearchDataSource() {
  return plugin::Register("orbisk_properties_search", dataSourcePropertiesSearch);
}

}  // namespace orbisk::property_provider
