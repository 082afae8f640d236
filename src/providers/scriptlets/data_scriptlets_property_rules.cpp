// data "orbisk_scriptlets_property_rules": the rule, as JSON, that switches a script on in a delivery configuration.
// It asks the platform nothing.
#include "core/getters.h"
#include "core/setters.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

// The defaults matter: the read sets only the id, so the rule always enables the script.
struct RuleOptions {
  bool Enabled = true;
  std::string ScriptletID;

  // These strings are the JSON keys, and "scriptletId" is spelled differently from its member.
  FIELDS(FIELD(Enabled, "enabled"), FIELD(ScriptletID, "scriptletId"));
};

struct PropertyRule {
  std::string Name = "scriptlet";
  RuleOptions Options;

  FIELDS(FIELD(Name, "name"), FIELD(Options, "options"));
};

// The platform data goes unused, so nothing checks that the script exists: any id that can be read
// yields a rule.
Status dataScriptletsPropertyRulesRead(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Generating Scriptlet rules JSON");
  const int64_t id = TRY(GetIntValue("scriptlet_id", d));
  // The name and the enabled flag keep their defaults. Id 42 is written as the text "42", not as a
  // number, and the document is indented by two blanks.
  const std::string rule = TRY(Encode(PropertyRule{.Options = {.ScriptletID = std::to_string(id)}}, {.indent = "  "}));
  TRY(d.Set("json", rule).Wrap("{}", ErrValueSet.Text()));
  // The script's id is enough, since the JSON depends on nothing else.
  d.SetId(std::to_string(id));
  return {};
}

DataSource dataSourceScriptletsPropertyRules() {
  return {
      .schema =
          {
              {"scriptlet_id", Int().Required().Description(about::kScriptletID)},
              {"json", String().Computed().Description(
                           R"(The rule that enables the script, a JSON document such as )"
                           R"(`{"name": "scriptlet", "options": {"enabled": true, "scriptletId": "42"}}`)")},
          },
      .read = dataScriptletsPropertyRulesRead,
      .description = "Give the rule, in JSON, that switches an edge script on in a delivery configuration",
      .log = {kLogTag, "dataScriptletsPropertyRules"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewScriptletsPropertyRulesDataSource() {
  return plugin::Build(dataSourceScriptletsPropertyRules);
}

}  // namespace orbisk::scriptlets_provider
