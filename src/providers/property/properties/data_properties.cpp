// orbisk_properties and orbisk_properties_search: the properties of a group, and the versions that match a search.
#include "apiclient/propctl/account.h"
#include "apiclient/propctl/property.h"
#include "core/getters.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"
#include "providers/property/common/scope.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

// The row for one property in the list. Each column is bound to a field of the platform's record,
// so the read can hand over the records as they are, and a further column needs a line here but no
// change in the read.
Block PropertyBlock() {
  using R = propctl::Property;
  // Starting points for the columns. They are const, so what one column adds, such as its field
  // and description, cannot leak into the next.
  const Attribute text = String().Computed(), number = Int().Computed();
  return {
      {"contract_id", text.Field(&R::ContractID).Description(about::kPropertyContractID)},
      {"group_id", text.Field(&R::GroupID).Description(about::kPropertyGroupID)},
      {"latest_version", number.Field(&R::LatestVersion).Description("The number of the property's latest version")},
      {"note", text.Field(&R::Note).Description("The property's note")},
      {"product_id", text.Field(&R::ProductID).Description("The ID of the property's product")},
      {"production_version",
       number.Field(&R::ProductionVersion).Description("The number of the version active on production, or 0")},
      {"property_id", text.Field(&R::PropertyID).Description(about::kPropertyIdentifier)},
      {"property_name", text.Field(&R::PropertyName).Description(about::kPropertyName)},
      {"rule_format", text.Field(&R::RuleFormat).Description("The property's rule format")},
      {"staging_version",
       number.Field(&R::StagingVersion).Description("The number of the version active on staging, or 0")},
  };
}

// Lists the properties of one contract and group with a single call. The records of the answer go
// into the rows unchanged, so this holds no code for single columns.
Status dataPropertiesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing Properties");
  const Scope scope = TRY(GetScope(d));
  const auto response =
      TRY(Client(meta).GetProperties(ctx, {scope.ContractID, scope.GroupID}).Wrap("error listing properties"));
  // Group first and then contract, so `grp_12345` and `ctr_1-ABC` give `grp_12345ctr_1-ABC`. The
  // ID depends on the scope alone and stays the same when properties are added or removed.
  d.SetId(scope.GroupID + scope.ContractID);
  return d.SetRecords("properties", response.Properties.Items).Wrap("error setting properties");
}

// A version that matches the search.
Block HitBlock() {
  using R = propctl::SearchItem;
  // The same scheme as in PropertyBlock, for a different record.
  const Attribute text = String().Computed(), number = Int().Computed();
  // A row stands for a version and not for a property, so a property with several versions that
  // match can fill several rows, told apart by `property_version`.
  return {
      {"account_id", text.Field(&R::AccountID).Description("The ID of the property's account")},
      {"asset_id", text.Field(&R::AssetID).Description("The property's asset ID")},
      {"contract_id", text.Field(&R::ContractID).Description(about::kPropertyContractID)},
      {"group_id", text.Field(&R::GroupID).Description(about::kPropertyGroupID)},
      {"property_id", text.Field(&R::PropertyID).Description(about::kPropertyIdentifier)},
      {"property_version", number.Field(&R::PropertyVersion).Description("The number of the version that matches")},
      {"property_name", text.Field(&R::PropertyName).Description(about::kPropertyName)},
      {"edge_hostname", text.Field(&R::EdgeHostname)
                            .Description("The edge hostname of the version that matches, where the answer gives one")},
      {"hostname",
       text.Field(&R::Hostname).Description("The hostname of the version that matches, where the answer gives one")},
      {"production_status",
       text.Field(&R::ProductionStatus).Description("The version's status on production, such as \"INACTIVE\"")},
      {"staging_status",
       text.Field(&R::StagingStatus).Description("The version's status on staging, such as \"INACTIVE\"")},
      {"updated_by_user", text.Field(&R::UpdatedByUser).Description("The user who last changed the version")},
      {"updated_date", text.Field(&R::UpdatedDate).Description("When the version was last changed")},
  };
}

// Sends the key and value from the configuration as one search. The schema has already limited the
// key and refused a blank value, so neither is tested again here.
Status dataPropertiesSearchRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Searching properties");
  const auto search = TRY(GetRecord<propctl::SearchRequest>(d));
  const auto response = TRY(Client(meta).SearchProperties(ctx, search).Wrap("could not load properties"));
  // The search itself is the ID: the key `propertyName` and the value `shop` give
  // `propertyName:shop`. It says nothing of the hits, so the same search keeps its ID when other
  // versions come to match.
  d.SetId(search.Key + ":" + search.Value);
  // The answer calls its hits versions, but the attribute is named `properties`, as in the other
  // data source. Its rows are those of HitBlock and not of PropertyBlock.
  return d.SetRecords("properties", response.Versions.Items).Wrap("error setting properties");
}

// The contract and group are bound to no field, because the read takes both through GetScope. The
// search below differs in this: its arguments are bound to the request and read with GetRecord.
DataSource dataSourceProperties() {
  return {.schema = {{"group_id", String().Required().Validate(IsNotBlank).Description(about::kGroupID)},
                     {"contract_id", String().Required().Validate(IsNotBlank).Description(about::kContractID)},
                     {"properties", ListOf(PropertyBlock()).Computed().Description(about::kProperties)}},
          .read = dataPropertiesRead,
          .description = "The properties of a contract and group, with their versions on each network.",
          .log = {kLogTag, "dataProperties"}};
}

DataSource dataSourcePropertiesSearch() {
  // Keeps the key to the kinds of search offered here, so that a misspelt one is refused as an
  // invalid argument before a search is sent.
  const tf::Validator is_key = ValidateStringInSlice(
      {propctl::kSearchKeyEdgeHostname, propctl::kSearchKeyHostname, propctl::kSearchKeyPropertyName});
  // The arguments go from the configuration into the request only. Nothing in the answer is
  // written back to them.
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
                 {"properties", ListOf(HitBlock()).Computed().Description(about::kProperties)}},
      .read = dataPropertiesSearchRead,
      .description =
          "The property versions that have a hostname, an edge hostname or a name, with their status on "
          "each network.",
      .log = {kLogTag, "dataPropertiesSearch"}};
}

}  // namespace

// Gives the list of a group to the provider. The functions it relies on stay in the unnamed
// namespace, which lets files of this provider reuse names such as Schema without a clash.
std::unique_ptr<const tf::DataSourceType> NewPropertiesDataSource() { return plugin::Build(dataSourceProperties); }

// The search is a data source of its own, with its own schema and read; it shares no state with
// the list above.
std::unique_ptr<const tf::DataSourceType> NewPropertiesSearchDataSource() {
  return plugin::Build(dataSourcePropertiesSearch);
}

}  // namespace orbisk::property_provider
