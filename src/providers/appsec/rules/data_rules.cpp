// orbisk_appsec_rules: the actions of a policy's rules with their conditions and exceptions, or those of one rule, in
// the latest version of a configuration. The table shows advanced exceptions too where the policy's WAF mode is one
// of the adaptive ones, which have them. The ID is the configuration's number.
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/waf_mode.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Reads a policy's rules and then its WAF mode, and joins the two in the rendered text: the mode
// picks the template and the rules fill it. Whole mode names are compared, so "QVE_AUTO" gets the
// template with advanced exceptions, while an empty or unfamiliar mode falls back to the plain
// one. An answer of exactly one rule also fills the attributes that describe a single rule.
std::string_view TemplateFor(std::string_view mode) {
  if (mode == "QVE_AUTO" || mode == "QVE_MANUAL") return "QVERulesWithConditionExceptionDS";
  return "RulesWithConditionExceptionDS";
}

using Asking = appsec::GetRulesRequest;

Status dataSourceRulesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  // Held in a variable because both requests below take it. The rules and the mode must come from
  // the same version, or the template might not suit the rules.
  const int version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  Asking request = d.Record<Asking>();
  request.ConfigID = config_id;
  request.Version = version;
  request.PolicyID = TRY(GetStringValue("security_policy_id", d));
  const auto rules = TRY(Logged(ctx, "getRules", Client(meta).GetRules(ctx, request)));
  // A failure here fails the whole read though the rules have already arrived, since without the
  // mode no template can be chosen.
  const auto mode = TRY(
      Logged(ctx, "getWAFMode",
             Client(meta).GetWAFMode(ctx, {.ConfigID = config_id, .Version = version, .PolicyID = request.PolicyID})));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates(TemplateFor(mode.Mode), rules)}}));
  // With no rule or several, the read still succeeds, but `rule_action`, `condition_exception` and
  // `json` are left unwritten.
  if (rules.Rules.size() == 1) {
    const appsec::RuleAction& only = rules.Rules.front();
    // Both encodings come before the writes of this block, so if either fails, `rule_action` is
    // not set without the two that belong with it.
    const std::string condition_exception = TRY(Encode(only.ConditionException));
    const std::string json = TRY(Encode(rules));
    TRY(d.SetRecord(only));
    TRY(SetAttrs(d, {{"condition_exception", condition_exception}, {"json", json}}));
  }
  d.SetId(std::to_string(config_id));
  return {};
}

Attribute Computed(std::string description) { return String().Computed().Description(std::move(description)); }

DataSource dataSourceRules() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()},
              {"security_policy_id", PolicyIDRow()},
              {"rule_id", Int()
                              .Optional()
                              .Field(&Asking::RuleID, Only::kToRecord)
                              .Description("Unique identifier of a specific rule for which to retrieve information")},
              {"rule_action", Computed("The action to take when the specified rule is triggered")
                                  .Field(&appsec::RuleAction::Action, Only::kToState)},
              {"condition_exception",
               Computed("The condition and exception information for the specific rule if one was specified")},
              {"json", Computed(about::kJson)},
              {"output_text", Computed(about::kOutputText)},
          },
      .read = dataSourceRulesRead,
      .description =
          "The firewall rules of a security policy, or the one that `rule_id` names, with their actions, conditions and exceptions.",
      .log = {kLogTag, "dataSourceRules"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewRulesDataSource() { return plugin::Build(dataSourceRules); }

}  // namespace orbisk::appsec_provider
