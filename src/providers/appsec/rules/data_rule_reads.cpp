// The data sources that read what a policy's firewall holds, in the latest version of a configuration: its attack
// groups, evaluation, evaluation groups, penalty box and rules, WAF mode, threat intelligence and rule upgrade, and
// the configuration's custom rules and a policy's actions for them. One routine and a row for each; a row's function
// asks the platform once and writes `output_text`, `json` and what a single entry shows. The ID is the
// configuration's number, whatever the policy or the entry asked for.
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/penalty_box.h"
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

// What the routine read before the row's own work.
struct Inputs {
  // DefineRead narrows the value of `config_id` to int for this field and later makes the ID from
  // it.
  int config_id = 0;
  int version = 0;  // The latest, for rows that read one.
  // Stays empty, as the version stays 0, for a row whose per_policy is false, so the function of
  // such a row must use neither.
  std::string policy;
};

// One data source written as data: its names and texts, the schema rows it adds and the function
// that does its work. Reads() fills it with designated initializers, which C++ wants in the order
// of declaration, so moving a field here means reordering the rows there.
struct PolicyRead {
  std::string_view name;
  std::string_view description;
  std::string_view log_name;
  bool per_policy = true;  // Reads the latest version and a policy; else the configuration alone.
  // DefineRead puts these after the place rows and before `output_text`. A row may leave the block
  // out, as `orbisk_appsec_eval` does, and then `output_text` is its one output.
  Block schema;            // Besides `config_id`, `security_policy_id` and `output_text`.
  std::string_view output_description = about::kOutputText;
  // A plain function pointer, so a row's function can capture nothing and gets what it needs
  // through Inputs. It leaves the ID alone, which the closure in DefineRead sets once this returns
  // without a failure.
  Status (*read)(const Context&, ResourceData&, const Meta&, const Inputs&);
};

// Renders the answer with the template that the key names. The row functions call it first once
// the platform has answered, so one that returns early, for want of a single entry, has still
// filled `output_text`.
template <class T>
Status SetOutput(ResourceData& d, std::string_view key, const T& data) {
  return SetAttrs(d, {{"output_text", RenderTemplates(key, data)}});
}

// The value is encoded before anything is written, so one that cannot be encoded returns its
// failure and leaves `json` as it was.
Status SetJson(ResourceData& d, record::Ref value) { return SetAttrs(d, {{"json", TRY(Encode(value))}}); }

// The row's request from its rows, for the configuration, and the version and policy where it takes them.
template <class Request>
Request Asked(const ResourceData& d, const Inputs& in) {
  // Takes in the schema rows that are bound to this request type, such as the optional
  // `attack_group`, which goes to Group of GetAttackGroupsRequest.
  Request request = d.Record<Request>();
  // Assigned after the record is made, so the number from Inputs is the one that counts.
  request.ConfigID = in.config_id;
  // Settled at compile time for each request type: one with a PolicyID member gets both the
  // version and the policy, one without it gets neither. A type with a PolicyID but no Version
  // would not compile.
  if constexpr (requires { request.PolicyID; }) {
    request.Version = in.version;
    request.PolicyID = in.policy;
  }
  return request;
}

// What one group or rule shows, where the answer holds exactly one. One without conditions or exceptions shows
// "null".
template <class Entry>
Status SetSingle(ResourceData& d, const Entry& entry) {
  // Encoded ahead of both writes, so a failure here leaves the action and `condition_exception`
  // unwritten.
  const std::string condition_exception = TRY(Encode(entry.ConditionException));
  // Writes the attributes that the schema binds to the entry's type, which in these rows is the
  // action. `condition_exception` has no such binding and so needs the write by name below.
  TRY(d.SetRecord(entry));
  return SetAttrs(d, {{"condition_exception", condition_exception}});
}

using GroupsAsked = appsec::GetAttackGroupsRequest;
using RulesAsked = appsec::GetEvalRulesRequest;
using CustomRulesAsked = appsec::GetCustomRulesRequest;
using CustomActionsAsked = appsec::GetCustomRuleActionsRequest;
using Group = appsec::AttackGroupAction;
using Rule = appsec::RuleAction;
using PenaltyBox = appsec::GetPenaltyBoxResponse;
using Mode = appsec::GetWAFModeResponse;
using Intel = appsec::GetThreatIntelResponse;

// Writes `json` for any number of groups, unlike the function for evaluated groups, which writes
// it only for a single one.
Status dataSourceAttackGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(ctx, "getAttackGroups", Client(meta).GetAttackGroups(ctx, Asked<GroupsAsked>(d, in))));
  TRY(SetOutput(d, "AttackGroupDS", answer));
  TRY(SetJson(d, answer));
  // None or several groups is still a successful read, but `attack_group_action` and
  // `condition_exception` can describe only one, so they are left unwritten. The count of the
  // answer decides, not whether `attack_group` was given: three groups return here, while a policy
  // that has just one group goes on to SetSingle without being asked for it.
  if (answer.AttackGroups.size() != 1) return {};
  return SetSingle(d, answer.AttackGroups.front());
}

// The request is written out from Inputs instead of made by Asked, since this row has no input of
// its own to pick up. The answer is kept as text alone, as the row declares no `json`.
Status dataSourceEvalRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer =
      TRY(Logged(ctx, "getEval",
                 Client(meta).GetEval(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  return SetOutput(d, "EvalDS", answer);
}

// Uses the same request type as the attack groups, so its `attack_group` binds to the same field,
// but it calls another method and renders another template.
Status dataSourceEvalGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(ctx, "getEvalGroups", Client(meta).GetEvalGroups(ctx, Asked<GroupsAsked>(d, in))));
  TRY(SetOutput(d, "EvalGroupDS", answer));
  // This return comes before `json` is written too, so with any count but one the read leaves
  // `output_text` alone.
  if (answer.AttackGroups.size() != 1) return {};
  TRY(SetSingle(d, answer.AttackGroups.front()));
  // Encodes the whole answer and not just its one group, so the document keeps the list around the
  // group.
  return SetJson(d, answer);
}

Status dataSourceEvalPenaltyBoxRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(
      ctx, "getEvalPenaltyBox",
      Client(meta).GetEvalPenaltyBox(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(SetOutput(d, "evalPenaltyBoxDS", answer));
  // The answer is itself the record here: `action` and `enabled` are bound to fields of the
  // response, so no attribute has to be named.
  return d.SetRecord(answer);
}

Status dataSourceEvalRulesRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(ctx, "getEvalRules", Client(meta).GetEvalRules(ctx, Asked<RulesAsked>(d, in))));
  // The `orbisk_appsec_rules` data source renders with this template as well, for policies whose
  // mode is not adaptive, so a change to the template shows in both.
  TRY(SetOutput(d, "RulesWithConditionExceptionDS", answer));
  // An empty list or one of two or more rules ends the read with `output_text` alone. One rule
  // goes on to fill `eval_rule_action` and `condition_exception`, and then `json` with the whole
  // answer.
  if (answer.Rules.size() != 1) return {};
  TRY(SetSingle(d, answer.Rules.front()));
  return SetJson(d, answer);
}

// No version: custom rules live outside them.
Status dataSourceCustomRulesRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  // The request carries the configuration and, if given, the rule that `custom_rule_id` names. The
  // version and policy in Inputs were not filled for this row.
  const auto answer =
      TRY(Logged(ctx, "getCustomRules", Client(meta).GetCustomRules(ctx, Asked<CustomRulesAsked>(d, in))));
  TRY(SetOutput(d, "customRules", answer));
  return SetJson(d, answer);
}

// `custom_rule_id` narrows the answer to one rule, through a request field that is called RuleID
// here but ID in the request for the custom rules themselves. Only the text is kept: the row has
// no `json` and no attribute for a single action.
Status dataSourceCustomRuleActionsRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(
      Logged(ctx, "getCustomRuleActions", Client(meta).GetCustomRuleActions(ctx, Asked<CustomActionsAsked>(d, in))));
  return SetOutput(d, "customRuleAction", answer);
}

// One answer feeds three kinds of output: the rendered text, the JSON and, through SetRecord, the
// five attributes that the schema binds to fields of the response.
Status dataSourceWAFModeRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(
      Logged(ctx, "getWAFMode",
             Client(meta).GetWAFMode(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(SetOutput(d, "wafModesDS", answer));
  TRY(SetJson(d, answer));
  return d.SetRecord(answer);
}

// Takes the same steps as the WAF mode. There is no count to check, because the answer is one
// setting and not a list of entries.
Status dataSourceThreatIntelRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(
      ctx, "getThreatIntel",
      Client(meta).GetThreatIntel(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(SetOutput(d, "threatIntelDS", answer));
  TRY(SetJson(d, answer));
  return d.SetRecord(answer);
}

// Nothing in this row's schema is bound to the answer, so there is no SetRecord step and the
// details are found in the text or the JSON.
Status dataSourceRuleUpgradeRead(const Context& ctx, ResourceData& d, const Meta& meta, const Inputs& in) {
  const auto answer = TRY(Logged(
      ctx, "getRuleUpgrade",
      Client(meta).GetRuleUpgrade(ctx, {.ConfigID = in.config_id, .Version = in.version, .PolicyID = in.policy})));
  TRY(SetOutput(d, "RuleUpgradeDetails", answer));
  return SetJson(d, answer);
}

// A string that the read fills in. The attribute is returned by value, so a row can go on to chain
// a Field call that binds it to a response.
Attribute Computed(std::string description) { return String().Computed().Description(std::move(description)); }

Attribute Json() { return Computed(about::kJson); }

// The table is built on the first call, once even if several threads arrive together. It is static
// because the returned span, and the references that the closures of DefineRead hold, point into
// it long after this function has returned.
std::span<const PolicyRead> Reads() {
  // In the schemas, Only::kToRecord marks an input that goes into a request, and Only::kToState an
  // output that SetRecord takes from an answer or an entry. An attribute without a Field, such as
  // `condition_exception` or `json`, is written by name, so renaming it here means changing
  // SetSingle or SetJson too.
  static const PolicyRead reads[] = {
      {.name = "orbisk_appsec_attack_groups",
       .description =
           "The attack groups of a security policy's firewall, or the one that `attack_group` names with its action and exceptions.",
       .log_name = "dataSourceAttackGroups",
       .schema = {{"attack_group",
                   String()
                       .Optional()
                       .Field(&GroupsAsked::Group, Only::kToRecord)
                       .Description("Unique identifier of the attack group for which to retrieve information")},
                  {"attack_group_action", Computed("The action to be taken for the attack group if one was specified")
                                              .Field(&Group::Action, Only::kToState)},
                  {"condition_exception",
                   Computed("The condition and exception information for the attack group if one was specified")},
                  {"json", Json()}},
       .read = dataSourceAttackGroupsRead},
      {.name = "orbisk_appsec_eval",
       .description = "Whether a security policy evaluates a new set of firewall rules, and until when.",
       .log_name = "dataSourceEval",
       .read = dataSourceEvalRead},
      {.name = "orbisk_appsec_eval_groups",
       .description =
           "The attack groups that a security policy evaluates, or the one that `attack_group` names with its action and exceptions.",
       .log_name = "dataSourceEvalGroups",
       .schema = {{"attack_group",
                   String()
                       .Optional()
                       .Field(&GroupsAsked::Group, Only::kToRecord)
                       .Description("Unique idenfier of the evaluation group for which to retrieve information")},
                  {"attack_group_action", Computed("Action to be taken for the evaluation group if one was specified")
                                              .Field(&Group::Action, Only::kToState)},
                  {"condition_exception", Computed("JSON-formatted condition and exception information for the "
                                                   "evaluation group if one was specified")},
                  {"json", Json()}},
       .read = dataSourceEvalGroupsRead},
      {.name = "orbisk_appsec_eval_penalty_box",
       .description =
           "The penalty box that a security policy evaluates: whether it is on and what it does to the clients in it.",
       .log_name = "dataSourceEvalPenaltyBox",
       .schema = {{"action", Computed("Action to be applied to requests from clients in the penalty box")
                                 .Field(&PenaltyBox::Action, Only::kToState)},
                  {"enabled",
                   Bool()
                       .Computed()
                       .Field(&PenaltyBox::PenaltyBoxProtection, Only::kToState)
                       .Description("Whether the penalty box is enabled for the specified security policy")}},
       .output_description = "Text output in tabular form",
       .read = dataSourceEvalPenaltyBoxRead},
      // INTENDED: the log names the rules' actions, as the platform's list does.
      {.name = "orbisk_appsec_eval_rules",
       .description =
           "The rules that a security policy evaluates, or the one that `rule_id` names with its action and exceptions.",
       .log_name = "dataSourceEvalRuleActions",
       .schema = {{"rule_id",
                   Int()
                       .Optional()
                       .Field(&RulesAsked::RuleID, Only::kToRecord)
                       .Description("Unique identifier of the evaluation rule for which to retrieve information")},
                  {"eval_rule_action", Computed("Action to be taken for the evaluation rule if one was specified")
                                           .Field(&Rule::Action, Only::kToState)},
                  {"condition_exception", Computed("JSON-formatted condition and exception information for the rule "
                                                   "if one was specified")},
                  {"json", Json()}},
       .read = dataSourceEvalRulesRead},
      {.name = "orbisk_appsec_custom_rules",
       .description = "The custom rules of a security configuration, or the one that `custom_rule_id` names.",
       .log_name = "dataSourceCustomRules",
       .per_policy = false,
       .schema =
           {{"custom_rule_id",
             Int().Optional().Field(&CustomRulesAsked::ID, Only::kToRecord).Description(about::kCustomRuleToRead)},
            {"json", Json()}},
       .read = dataSourceCustomRulesRead},
      {.name = "orbisk_appsec_custom_rule_actions",
       .description =
           "The actions that a security policy takes for its custom rules, or for the one that `custom_rule_id` names.",
       .log_name = "dataSourceCustomRuleActions",
       .schema = {{"custom_rule_id", Int()
                                         .Optional()
                                         .Field(&CustomActionsAsked::RuleID, Only::kToRecord)
                                         .Description(about::kCustomRuleToRead)}},
       .read = dataSourceCustomRuleActionsRead},
      {.name = "orbisk_appsec_waf_mode",
       .description =
           "The firewall mode of a security policy, with its current ruleset and the state of its evaluation.",
       .log_name = "dataSourceWAFMode",
       .schema = {{"json", Json()},
                  {"mode", Computed("Security policy mode").Field(&Mode::Mode, Only::kToState)},
                  {"current_ruleset",
                   Computed("Current ruleset version and date of introduction").Field(&Mode::Current, Only::kToState)},
                  {"eval_ruleset", Computed(about::kEvaluationMode).Field(&Mode::Evaluating, Only::kToState)},
                  {"eval_status", Computed(about::kEvaluationMode).Field(&Mode::Eval, Only::kToState)},
                  {"eval_expiration_date", Computed("Timestamp indicating when evaluation mode expires")
                                               .Field(&Mode::Expires, Only::kToState)}},
       .read = dataSourceWAFModeRead},
      {.name = "orbisk_appsec_threat_intel",
       .description = "Whether a security policy uses threat intelligence.",
       .log_name = "dataSourceThreatIntel",
       .schema = {{"threat_intel", Computed("Reports the threat Intelligence setting, either \"on\" or \"off\"")
                                       .Field(&Intel::ThreatIntel, Only::kToState)},
                  {"json", Json()}},
       .read = dataSourceThreatIntelRead},
      {.name = "orbisk_appsec_rule_upgrade_details",
       .description = "What an upgrade of a security policy's firewall rules to the newest ruleset would change.",
       .log_name = "dataSourceRuleUpgrade",
       .schema = {{"json", Json()}},
       .read = dataSourceRuleUpgradeRead},
  };
  return reads;
}

// Makes a full data source from a row by adding the parts that the rows share: the place inputs,
// `output_text`, the reading of Inputs and the ID. The closure keeps a reference to the row and no
// copy, so the row must live as long as the data source can be read, as those of Reads() do.
DataSource DefineRead(const PolicyRead& row) {
  Block schema = {{"config_id", ConfigIDRow()}};
  // A row that covers the configuration alone gets no `security_policy_id` in its schema, which
  // matches the closure below, where the same flag decides whether that attribute is read.
  if (row.per_policy) {
    schema = schema.With({{"security_policy_id", PolicyIDRow()}});
  }
  return {.schema = schema.With(row.schema).With({{"output_text", Computed(std::string(row.output_description))}}),
          .read = [&row](const Context& ctx, ResourceData& d, const Meta& meta) -> Status {
            Inputs in{.config_id = static_cast<int>(TRY(GetIntValue("config_id", d)))};
            if (row.per_policy) {
              // Looked up once for each read and handed on, so a row's function need not find the
              // version for itself.
              in.version = TRY(getLatestConfigVersion(ctx, in.config_id, meta));
              in.policy = TRY(GetStringValue("security_policy_id", d));
            }
            // A failure in the row's function returns from here, so the ID is not set for a read
            // that stopped halfway.
            TRY(row.read(ctx, d, meta, in));
            // Configuration 7 gives the ID "7", so two data sources that read different policies
            // of it have the same ID.
            d.SetId(std::to_string(in.config_id));
            return {};
          },
          .description = std::string(row.description),
          .log = {kLogTag, row.log_name}};
}

// The names of the rows of Reads(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_attack_groups",       "orbisk_appsec_eval",
                                       "orbisk_appsec_eval_groups",         "orbisk_appsec_eval_penalty_box",
                                       "orbisk_appsec_eval_rules",          "orbisk_appsec_custom_rules",
                                       "orbisk_appsec_custom_rule_actions", "orbisk_appsec_waf_mode",
                                       "orbisk_appsec_threat_intel",        "orbisk_appsec_rule_upgrade_details"};

}  // namespace

// constinit makes the compiler reject this listing unless it can be initialized at compile time.
// The rows hold strings and blocks that are built at run time, so the names come from the
// constexpr array, while Reads and DefineRead are passed as functions. A row that is added or
// renamed needs the same change in both places.
constinit const tf::Listing<tf::DataSourceType> kRuleDataSources = plugin::kNamedFamily<kNames, Reads, DefineRead>;

}  // namespace orbisk::appsec_provider
