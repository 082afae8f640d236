// orbisk_property_include_parents: the properties that use an include, and whether their active versions do.
#include <algorithm>

#include "apiclient/propctl/include.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "providers/property/includes/include_attributes.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::ListIncludeParentsRequest;
using propctl::ParentProperty;

Result<bool> isIncPresentInReferencedIncludes(const Context& ctx, const propctl::Client& client,
                                              const std::string& property_id, int64_t version,
                                              const ListIncludeParentsRequest& include) {
  const auto referenced =
      TRY(client.ListReferencedIncludes(ctx, {property_id, version, include.ContractID, include.GroupID}));
  const std::string wanted = AddPrefix(include.IncludeID, "inc_");
  return std::ranges::count(referenced.Includes.Items, wanted, &propctl::Include::IncludeID) > 0;
}

Result<tf::Value> ParentBlock(const Context& ctx, const propctl::Client& client, const ParentProperty& parent,
                              const ListIncludeParentsRequest& include) {
  bool in_staging = parent.StagingVersion.has_value();
  bool in_production = parent.ProductionVersion.has_value();
  // With one active version, that is the one which makes the property a parent. Of two, it may be either.
  if (in_staging && in_production && parent.StagingVersion != parent.ProductionVersion) {
    in_staging = TRY(isIncPresentInReferencedIncludes(ctx, client, parent.PropertyID, *parent.StagingVersion, include));
    in_production =
        TRY(isIncPresentInReferencedIncludes(ctx, client, parent.PropertyID, *parent.ProductionVersion, include));
  }
  return tf::Value::Object({{"id", parent.PropertyID},
                            {"name", parent.PropertyName},
                            {"staging_version", VersionText(parent.StagingVersion)},
                            {"production_version", VersionText(parent.ProductionVersion)},
                            {"is_include_used_in_staging_version", in_staging},
                            {"is_include_used_in_production_version", in_production}});
}

Status dataPropertyIncludeParentsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  meta.Log(kLogTag, __func__).Debug("Reading Property Include Parents");
  const auto include = TRY(GetRecord<ListIncludeParentsRequest>(d));
  const auto parents = TRY(Client(meta).ListIncludeParents(ctx, include)).Properties.Items;
  std::vector<tf::Value> blocks;
  for (const ParentProperty& parent : parents) blocks.push_back(TRY(ParentBlock(ctx, Client(meta), parent, include)));
  d.SetId(include.IncludeID);
  return d.Set("parents", blocks);
}

Block Schema() {
  const Block parent = {
      {"id", String().Computed().Description("The property's unique identifier")},
      {"name", String().Computed().Description("A descriptive name for the property")},
      {"staging_version",
       String().Computed().Description("The most recent property version to be activated to the staging network")},
      {"production_version",
       String().Computed().Description("The most recent property version to be activated to the production network")},
      {"is_include_used_in_staging_version",
       Bool().Computed().Description("Indicates if the include is used in the staging network")},
      {"is_include_used_in_production_version",
       Bool().Computed().Description("Indicates if the include is used in the production network")},
  };
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  return {
      {"contract_id", String()
                          .Required()
                          .Field(&ListIncludeParentsRequest::ContractID, kNeeded)
                          .Description("Identifies the contract under which the data was requested")},
      {"group_id", String()
                       .Required()
                       .Field(&ListIncludeParentsRequest::GroupID, kNeeded)
                       .Description("Identifies the group under which the data was requested")},
      {"include_id", String()
                         .Required()
                         .Field(&ListIncludeParentsRequest::IncludeID, kNeeded)
                         .Description("Unique identifier of the include")},
      {"parents", ListOf(parent).Computed().Description("The list of include's parents")},
  };
}

DataSource dataSourcePropertyIncludeParents() {
  return {.schema = Schema(),
          .read = dataPropertyIncludeParentsRead,
          .description =
              "The properties that use an include, with their staging and production versions and whether "
              "those use it.",
          .log = {kLogTag, "dataPropertyIncludeParents"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeParentsDataSource() {
  return plugin::Build(dataSourcePropertyIncludeParents);
}

}  // namespace orbisk::property_provider
