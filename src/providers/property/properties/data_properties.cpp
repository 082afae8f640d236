// orbisk_properties and orbisk_properties_search: the properties of a group, and the versions that match a search.
#include "apiclient/propctl/account.h"
#include "apiclient/propctl/property.h"
#include "core/getters.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/product.h"
#include "providers/property/common/scope.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

Block PropertyBlock() {
  using R = propctl::Property;
  const Attribute text = String().Computed(), number = Int().Computed();
  return {
      {"contract_id", text.Field(&R::ContractID)},         {"group_id", text.Field(&R::GroupID)},
      {"latest_version", number.Field(&R::LatestVersion)}, {"note", text.Field(&R::Note)},
      {"product_id", text.Field(&R::ProductID)},           {"production_version", number.Field(&R::ProductionVersion)},
      {"property_id", text.Field(&R::PropertyID)},         {"property_name", text.Field(&R::PropertyName)},
      {"rule_format", text.Field(&R::RuleFormat)},         {"staging_version", number.Field(&R::StagingVersion)},
  };
}

Status dataPropertiesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing Properties");
  const Scope scope = TRY(GetScope(d));
  const auto response =
      TRY(Client(meta).GetProperties(ctx, {scope.ContractID, scope.GroupID}).Wrap("error listing properties"));
  d.SetId(scope.GroupID + scope.ContractID);
  return d.SetRecords("properties", response.Properties.Items).Wrap("error setting properties");
}

Block HitBlock() {
  using R = propctl::SearchItem;
  const Attribute text = String().Computed(), number = Int().Computed();
  return {
      {"account_id", text.Field(&R::AccountID)},
      {"asset_id", text.Field(&R::AssetID)},
      {"contract_id", text.Field(&R::ContractID)},
      {"group_id", text.Field(&R::GroupID)},
      {"property_id", text.Field(&R::PropertyID)},
      {"property_version", number.Field(&R::PropertyVersion)},
      {"property_name", text.Field(&R::PropertyName)},
      {"edge_hostname", text.Field(&R::EdgeHostname)},
      {"hostname", text.Field(&R::Hostname)},
      {"production_status", text.Field(&R::ProductionStatus)},
      {"staging_status", text.Field(&R::StagingStatus)},
      {"updated_by_user", text.Field(&R::UpdatedByUser)},
      {"updated_date", text.Field(&R::UpdatedDate)},
  };
}

Status dataPropertiesSearchRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Searching properties");
  const auto search = TRY(GetRecord<propctl::SearchRequest>(d));
  const auto response = TRY(Client(meta).SearchProperties(ctx, search).Wrap("could not load properties"));
  d.SetId(search.Key + ":" + search.Value);
  return d.SetRecords("properties", response.Versions.Items).Wrap("error setting properties");
}

DataSource dataSourceProperties() {
  return {.schema = {{"group_id", String().Required().Validate(IsNotBlank).Description(kGroupIDText)},
                     {"contract_id", String().Required().Validate(IsNotBlank).Description(kContractIDText)},
                     {"properties", ListOf(PropertyBlock()).Computed().Description("List of properties")}},
          .read = dataPropertiesRead,
          .description = "The properties of a contract and group, with their versions on each network.",
          .log = {kLogTag, "dataProperties"}};
}

DataSource dataSourcePropertiesSearch() {
  const tf::Validator is_key = ValidateStringInSlice(
      {propctl::kSearchKeyEdgeHostname, propctl::kSearchKeyHostname, propctl::kSearchKeyPropertyName});
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  return {
      .schema = {{"key",
                  String()
                      .Required()
                      .Validate(is_key)
                      .Field(&propctl::SearchRequest::Key, kNeeded)
                      .Description("Key must have one of three values: 'edgeHostname', 'hostname' or 'propertyName'")},
                 {"value", String()
                               .Required()
                               .Validate(IsNotBlank)
                               .Field(&propctl::SearchRequest::Value, kNeeded)
                               .Description("Value of Search")},
                 {"properties", ListOf(HitBlock()).Computed().Description("List of properties")}},
      .read = dataPropertiesSearchRead,
      .description =
          "The property versions that have a hostname, an edge hostname or a name, with their status on "
          "each network.",
      .log = {kLogTag, "dataPropertiesSearch"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertiesDataSource() { return plugin::Build(dataSourceProperties); }

std::unique_ptr<const tf::DataSourceType> NewPropertiesSearchDataSource() {
  return plugin::Build(dataSourcePropertiesSearch);
}

}  // namespace orbisk::property_provider
