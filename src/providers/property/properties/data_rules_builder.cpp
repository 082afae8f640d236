// orbisk_property_rules_builder: one rule, written in typed blocks, as rule-tree JSON.
#include "base/digest.h"
#include "providers/property/common/product.h"
#include "providers/property/ruleformats/builder.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using namespace ruleformats;

// A success and any other failure pass through as they are, the failure under the prefix "building
// rules". Only ErrTooManyElements is made anew, with the original text as its summary and, as its
// detail, the advice to give each behavior or criterion a block of its own.
Result<propctl::Rules> BuildRules(const ResourceData& d, const RuleFormat& format) {
  auto rules = RulesBuilder(d, format).Build().Wrap("building rules");
  if (!rules.Is(ErrTooManyElements)) return rules;
  return Failure(rules.error().Text(),
                 "You can have only one behavior/criterion in a single block. Make sure each of them is placed into a "
                 "separate block.");
}

Status dataSourcePropertyRulesBuilderRead(const Context&, ResourceData& d, const Meta& meta) {
  meta.Log(kLogTag, __func__).Debug("dataSourcePropertyRulesBuilderRead");
  const RuleFormat& format = Registry::Embedded().GetUsedRuleFormat(d);
  // The format that d uses is written twice in different forms: its key goes into the JSON, and
  // the text from Version() into `rule_format`.
  RulesUpdate built{.RuleFormat = format.version.key};
  built.Update.Rules = TRY(BuildRules(d, format));
  const std::string json = TRY(Encode(built, kTwoBlanks).Wrap("marshaling rules to json"));
  TRY(d.Set("json", json).Wrap("setting json in schema"));
  if (const Status set = d.Set("rule_format", format.version.Version()); !set.ok()) {
    return Errorf("setting rule_format in schema {}", set.error());
  }
  // The id is the digest of the JSON, so the same rules keep the same id and a changed rule gives
  // another. It is set last: a failure in any step above returns before it.
  d.SetId(Hex(Md5(json)));
  return {};
}

Block Schema() {
  // The blocks come from the same embedded registry that the read asks for the format in use, so
  // the two agree on which formats exist. Only the two computed results are added here.
  return Registry::Embedded().Schemas().With({
      {"json", String().Computed().Description("JSON representation of provided rules")},
      {"rule_format", String().Computed().Description("Frozen rule format in which the rules are represented")},
  });
}

DataSource dataSourcePropertyRulesBuilder() {
  return {.schema = Schema(),
          .read = dataSourcePropertyRulesBuilderRead,
          .description =
              "One rule of a rule tree, written as blocks in one frozen rule format and given as JSON, to be "
              "a child of another rule or the `rules` of a property.",
          .log = {kLogTag, "dataSourcePropertyRulesBuilder"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyRulesBuilderDataSource() {
  return plugin::Build(dataSourcePropertyRulesBuilder);
}

}  // namespace orbisk::property_provider
