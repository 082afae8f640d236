// orbisk_property_include_rules: the rule tree of one include version.
#include "apiclient/propctl/include.h"
#include "core/getters.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/includes/include_attributes.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

using Place = propctl::GetIncludeRequest;

// A missing group is told before a missing contract.
Status dataPropertyIncludeRulesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  TRY(GetStringValue("group_id", d));
  const Place include = TRY(GetRecord<Place>(d));
  const int64_t version = TRY(GetIntValue("version", d));
  const IncludeRules rules = TRY(FetchIncludeRules(ctx, Client(meta), include, version, {.indent = " "}));
  d.SetId(fmt::format("{}:{}", include.IncludeID, version));
  return d.SetRecord(rules);
}

Block Schema() {
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  return {
      {"contract_id", String().Required().Field(&Place::ContractID, kNeeded).Description(about::kIncludeContractID)},
      {"group_id", String().Required().Field(&Place::GroupID, kNeeded).Description(about::kIncludeGroupID)},
      {"include_id", String().Required().Field(&Place::IncludeID, kNeeded).Description(about::kIncludeID)},
      {"version", Int().Required().Description("The include version to read")},
      {"name", String().Computed().Field(&IncludeRules::Name).Description(about::kIncludeName)},
      {"rules", String().Computed().Field(&IncludeRules::Rules).Description("The rule tree as JSON")},
      {"rule_errors", String().Computed().Field(&IncludeRules::Errors).Description("The rule errors as JSON, if any")},
      {"rule_warnings",
       String().Computed().Field(&IncludeRules::Warnings).Description("The rule warnings as JSON, if any")},
      {"rule_format", String().Computed().Field(&IncludeRules::RuleFormat).Description("The rule format of the tree")},
      {"type", String().Computed().Field(&IncludeRules::Type).Description(about::kIncludeType)},
  };
}

DataSource dataSourcePropertyIncludeRules() {
  return {.schema = Schema(),
          .read = dataPropertyIncludeRulesRead,
          .description = "The rule tree of one version of an include, as JSON, with the platform's findings about it.",
          .log = {kLogTag, "dataPropertyIncludeRules"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyIncludeRulesDataSource() {
  return plugin::Build(dataSourcePropertyIncludeRules);
}

}  // namespace orbisk::property_provider
