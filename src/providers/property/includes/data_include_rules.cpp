// orbisk_property_include_rules: the rule tree of one include version.
#include "apiclient/propctl/include.h"
#include "core/getters.h"
#include "providers/property/includes/include_attributes.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

Status dataPropertyIncludeRulesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  propctl::GetIncludeRequest include;
  include.GroupID = TRY(GetStringValue("group_id", d));
  include.ContractID = TRY(GetStringValue("contract_id", d));
  include.IncludeID = TRY(GetStringValue("include_id", d));
  const int64_t version = TRY(GetIntValue("version", d));
  const IncludeRules rules = TRY(FetchIncludeRules(ctx, Client(meta), include, version, {.indent = " "}));
  d.SetId(fmt::format("{}:{}", include.IncludeID, version));
  return SetIncludeRules(d, rules);
}

Block Schema() {
  return {
      {"contract_id", String().Required().Description("The contract to which the include belongs")},
      {"group_id", String().Required().Description("The group to which the include belongs")},
      {"include_id", String().Required().Description("The unique identifier of the include")},
      {"version", Int().Required().Description("The include version to read")},
      {"name", String().Computed().Description("The name of the include")},
      {"rules", String().Computed().Description("The rule tree as JSON")},
      {"rule_errors", String().Computed().Description("The rule errors as JSON, if any")},
      {"rule_warnings", String().Computed().Description("The rule warnings as JSON, if any")},
      {"rule_format", String().Computed().Description("The rule format of the tree")},
      {"type", String().Computed().Description("Either `MICROSERVICES` or `COMMON_SETTINGS`")},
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
