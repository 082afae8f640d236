// orbisk_appsec_attack_group, orbisk_appsec_rule, orbisk_appsec_eval_rule and orbisk_appsec_eval_group: the action of
// one rule or attack group of a policy, in production or under evaluation, with its conditions and exceptions. None
// of them creates or removes the object: a create or an update writes its action, and a destroy gives it back the
// action "none" with no conditions or exceptions. The ID is "configID:policyID:object"; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest.
//
// The object forces replacement: an update writes to the object that the ID names, so a new object in the
// configuration would otherwise never get its action, while the old one kept it.
#include <array>
#include <optional>

#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/rule.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/actions.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

enum Step { kCreate, kUpdate, kDelete };

struct Member;
// Sends the configured action and document to the target, or, without resource data, "none" and none.
using Write = Status (*)(const Context&, const Meta&, const Member&, const Target&, const ResourceData*, Step);
// Writes the target and what the platform holds for it.
using ReadObject = Status (*)(const Context&, const Meta&, const Member&, const Target&, ResourceData&);
using Rows = Block (*)(const Member&);

struct Member {
  std::string_view name;
  std::string_view description;
  std::string_view log;     // The callbacks' names begin with it.
  std::string_view entry;   // What each callback's first log line begins with, before its name.
  std::string_view object;  // The attribute that names the rule or the group.
  std::string_view object_description;
  std::string_view action;
  bool action_computed;  // Optional and computed, yet a write needs it all the same.
  std::string_view action_description;
  std::string_view condition_description;
  TextComparison same_condition;
  IDForm form;                                  // Its object is a rule's number, or a group's name.
  std::array<std::string_view, 3> writers;      // For getModifiableConfigVersion's log, by callback.
  std::array<std::string_view, 3> write_calls;  // How a failed write is logged, by callback; empty logs nothing.
  std::string_view read_call;                   // Empty logs nothing.
  bool read_warns;                              // A failed read is logged as a warning, else as an error.
  bool logs_answer;                             // A create logs what the platform answered.
  std::string_view encode_failure;              // Empty: the encoder's own words.
  std::string_view delete_log;                  // The delete's logger, where it is not named as the others.
  Rows rows;
  Write write;
  ReadObject read;
};

// The records of a rule or a group: where it is read, what a write sends, what a read shows, and the calls.
template <class PlaceT, class WritingT, class ShownT, auto kGet, auto kUpdate>
struct Kind {
  using Place = PlaceT;
  using Writing = WritingT;
  using Shown = ShownT;
  static constexpr auto Get = kGet;
  static constexpr auto Update = kUpdate;
};

using AttackGroupKind =
    Kind<appsec::GetAttackGroupRequest, appsec::UpdateAttackGroupRequest, appsec::GetAttackGroupResponse,
         &appsec::Client::GetAttackGroup, &appsec::Client::UpdateAttackGroup>;
using EvalGroupKind =
    Kind<appsec::GetAttackGroupRequest, appsec::UpdateAttackGroupRequest, appsec::GetAttackGroupResponse,
         &appsec::Client::GetEvalGroup, &appsec::Client::UpdateEvalGroup>;
using RuleKind = Kind<appsec::GetRuleRequest, appsec::UpdateRuleRequest, appsec::GetRuleResponse,
                      &appsec::Client::GetRule, &appsec::Client::UpdateRule>;
using EvalRuleKind = Kind<appsec::GetEvalRuleRequest, appsec::UpdateEvalRuleRequest, appsec::GetRuleResponse,
                          &appsec::Client::GetEvalRule, &appsec::Client::UpdateEvalRule>;

// A record of the target: its rule's number, or its group.
template <class Record>
Record Aimed(Record record, const Target& t) {
  record.ConfigID = t.config;
  record.Version = t.version;
  record.PolicyID = t.policy;
  if constexpr (requires { record.RuleID; }) {
    record.RuleID = t.object;  // It fits an ID: the ID's parser or the attribute's check held it to 32 bits.
  } else {
    record.Group = t.object_text;
  }
  return record;
}

// The compact JSON of the conditions and exceptions; none where the platform sent none.
template <class Response>
Result<std::optional<std::string>> ConditionException(const Response& answer, const Member& member) {
  if (answer.IsEmptyConditionException()) return std::nullopt;
  Result<std::string> encoded = Encode(*answer.ConditionException);
  if (!encoded.ok() && !member.encode_failure.empty()) return Error(std::string(member.encode_failure));
  return std::optional(TRY(std::move(encoded)));
}

template <class T>
Result<T> LoggedRead(const Context& ctx, const Member& member, Result<T> result) {
  if (result.ok() || member.read_call.empty()) return result;
  if (member.read_warns) {
    ctx.Log().Warn("calling '{}': {}", member.read_call, result.error());
  } else {
    ctx.Log().Error("calling '{}': {}", member.read_call, result.error());
  }
  return result;
}

template <class K>
Status ReadAs(const Context& ctx, const Meta& meta, const Member& member, const Target& t, ResourceData& d) {
  const typename K::Place place = Aimed(typename K::Place{}, t);
  const auto answer = TRY(LoggedRead(ctx, member, (Client(meta).*K::Get)(ctx, place)));
  const std::optional<std::string> condition_exception = TRY(ConditionException(answer, member));
  TRY(d.SetRecord(place));
  TRY(d.SetRecord<typename K::Shown>(answer));
  // An object without conditions or exceptions leaves the document in state as it was.
  if (!condition_exception) return {};
  return SetAttrs(d, {{"condition_exception", *condition_exception}});
}

// A "none" action with conditions or exceptions would leave them in force while the object does nothing.
Status validateActionAndConditionException(std::string_view action, std::string_view condition_exception) {
  if (action == "none" && !condition_exception.empty()) {
    return Error("action cannot be 'none' if non-empty condition/exception is supplied");
  }
  return {};
}

// What the platform answered, for the log.
template <class K>
Result<std::string> Sent(const Context& ctx, const Meta& meta, const typename K::Writing& request, const Target& t) {
  return Encode(TRY((Client(meta).*K::Update)(ctx, Aimed(request, t))));
}

template <class K>
Status WriteAs(const Context& ctx, const Meta& meta, const Member& member, const Target& t, const ResourceData* d,
               Step step) {
  typename K::Writing request{.Action = "none"};
  if (d) {
    request = TRY(GetRecord<typename K::Writing>(*d));
    TRY(validateActionAndConditionException(request.Action, request.JsonPayloadRaw.text));
  }
  const Result<std::string> answer = Sent<K>(ctx, meta, request, t);
  if (!answer.ok()) {
    if (!member.write_calls[step].empty())
      ctx.Log().Error("calling '{}': {}", member.write_calls[step], answer.error());
    return answer.error();
  }
  if (step == kCreate && member.logs_answer) ctx.Log().Debug("calling 'UpdateRule Response': {}", *answer);
  return {};
}

template <class K>
Block RowsOf(const Member& member) {
  using Place = typename K::Place;
  const Attribute action = member.action_computed ? String().Optional().Computed() : String().Required();
  Attribute object = member.form.object == IDForm::kNumber ? Int().Validate(FitsAnID) : String();
  object = object.Required().ForceNew().RefusesBlank();  // The create reads it before it chooses the version.
  if constexpr (requires { &Place::RuleID; }) {
    object = object.Field(&Place::RuleID, Only::kToState);
  } else {
    object = object.Field(&Place::Group, Only::kToState);
  }
  return {
      {"config_id", ConfigIDRow().RefusesBlank().Field(&Place::ConfigID, Only::kToState)},
      {"security_policy_id", PolicyIDRow().RefusesBlank().Field(&Place::PolicyID, Only::kToState)},
      {std::string(member.object), object.Description(std::string(member.object_description))},
      {std::string(member.action), action.Validate(ValidateActions)
                                       .Field(&K::Writing::Action, {.way = Only::kToRecord, .present = true})
                                       .Field(&K::Shown::Action, Only::kToState)
                                       .Description(std::string(member.action_description))},
      {"condition_exception", String()
                                  .Optional()
                                  .Default("")
                                  .Validate(tf::StringIsJSON)
                                  .Suppress(Suppressing(member.same_condition))
                                  .Field(&K::Writing::JsonPayloadRaw, Only::kToRecord)
                                  .Description(std::string(member.condition_description))},
  };
}

constexpr IDForm kAttackGroupForm = {.text = "configID:securityPolicyID:group", .object = IDForm::kText};
constexpr IDForm kRuleForm = {.text = "configID:securityPolicyID:ruleID", .object = IDForm::kNumber};
constexpr std::string_view kMarshalling = "Error Marshalling condition exception";

constexpr Member kAttackGroup = {
    .name = "orbisk_appsec_attack_group",
    .description =
        "What a security policy's firewall does when one attack group is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceAttackGroup",
    .entry = " in ",
    .object = "attack_group",
    .object_description = "Unique name of the attack group to be modified",
    .action = "attack_group_action",
    .action_computed = false,
    .action_description = about::kAttackGroupAction,
    .condition_description = "JSON-formatted condition and exception information for the attack group",
    .same_condition = suppressEquivalentJSONDiffsGeneric,
    .form = kAttackGroupForm,
    // INTENDED: the create's word keeps its typo.
    .writers = {"atackGroup", "attackGroup", "attackGroup"},
    .write_calls = {"", "", "RemoveAttackGroup"},
    .read_call = "getAttackGroup",
    .read_warns = true,
    .encode_failure = kMarshalling,
    .rows = RowsOf<AttackGroupKind>,
    .write = WriteAs<AttackGroupKind>,
    .read = ReadAs<AttackGroupKind>,
};

constexpr Member kRule = {
    .name = "orbisk_appsec_rule",
    .description =
        "What a security policy's firewall does when one rule is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceRule",
    .entry = "in ",
    .object = "rule_id",
    .object_description = "Unique identifier of the rule",
    .action = "rule_action",
    .action_computed = true,
    .action_description = "Action to be taken when the rule is triggered",
    .condition_description = "JSON-formatted condition and exception information for the rule",
    .same_condition = suppressEquivalentJSONDiffsConditionException,
    .form = kRuleForm,
    .writers = {"rule", "rule", "rule"},
    .write_calls = {"UpdateRule", "UpdateRule", "UpdateRule"},
    .read_call = "GetRule",
    .read_warns = false,
    .logs_answer = true,
    .rows = RowsOf<RuleKind>,
    .write = WriteAs<RuleKind>,
    .read = ReadAs<RuleKind>,
};

constexpr Member kEvalRule = {
    .name = "orbisk_appsec_eval_rule",
    .description =
        "What a security policy's evaluation does when one rule is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceEvalRule",
    .entry = "in ",
    .object = "rule_id",
    .object_description = "Unique identifier of the evaluation rule being modified",
    .action = "rule_action",
    .action_computed = false,
    .action_description = "Action to be taken when the evaluation rule is triggered",
    .condition_description = "JSON-formatted condition and exception information for the evaluation rule",
    .same_condition = suppressEquivalentJSONDiffsConditionException,
    .form = kRuleForm,
    .writers = {"evalRule", "evalRule", "evalRule"},
    .encode_failure = kMarshalling,
    .rows = RowsOf<EvalRuleKind>,
    .write = WriteAs<EvalRuleKind>,
    .read = ReadAs<EvalRuleKind>,
};

constexpr Member kEvalGroup = {
    .name = "orbisk_appsec_eval_group",
    .description =
        "What a security policy's evaluation does when one attack group is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceEvalGroup",
    .entry = "in ",
    .object = "attack_group",
    .object_description = "Unique identifier of the evaluation attack group being modified",
    .action = "attack_group_action",
    .action_computed = false,
    .action_description = about::kAttackGroupAction,
    .condition_description = "JSON-formatted condition and exception information for the evaluation attack group",
    .same_condition = suppressEquivalentJSONDiffsGeneric,
    .form = kAttackGroupForm,
    // INTENDED: the create writes under the attack group's word, typo and all.
    .writers = {"atackGroup", "evalGroup", "evalGroup"},
    .write_calls = {"createEvalGroup", "updateEvalGroup", "RemoveEvalGroup"},
    .read_call = "getEvalGroup",
    .read_warns = true,
    .encode_failure = kMarshalling,
    // INTENDED: the delete's logger is spelled so; its first line still names resourceEvalGroupDelete.
    .delete_log = "resourceEvalgroupDelete",
    .rows = RowsOf<EvalGroupKind>,
    .write = WriteAs<EvalGroupKind>,
    .read = ReadAs<EvalGroupKind>,
};

constexpr Member kMembers[] = {kAttackGroup, kRule, kEvalRule, kEvalGroup};

Status Read(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member.log, "Read", member.entry);
  const Target target = TRY(ReadTarget(ctx, d, meta, member.form));
  return member.read(ctx, meta, member, target, d);
}

Status Create(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member.log, "Create", member.entry);
  const Target target =
      TRY(CreateTarget(ctx, d, meta, member.form, member.writers[kCreate], {.object = member.object}));
  TRY(member.write(ctx, meta, member, target, &d, kCreate));
  d.SetId(IDOf(target, member.form));
  return Read(member, ctx, d, meta);
}

// Always the object that the ID names.
Status Update(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member.log, "Update", member.entry);
  const Target target = TRY(WriteTarget(ctx, d, meta, member.form, member.writers[kUpdate]));
  TRY(member.write(ctx, meta, member, target, &d, kUpdate));
  return Read(member, ctx, d, meta);
}

Status Delete(const Member& member, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = member.delete_log.empty() ? call : meta.WithLog(call, kLogTag, member.delete_log);
  LogEntry(ctx, member.log, "Delete", member.entry);
  const Target target = TRY(WriteTarget(ctx, d, meta, member.form, member.writers[kDelete]));
  return member.write(ctx, meta, member, target, nullptr, kDelete);
}

Resource Define(const Member& member) {
  return ScopedType(member, member.rows(member), {Create, Read, Update, Delete}, std::string(member.description));
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kRuleActionResources = plugin::kFamily<kMembers, Define>;

}  // namespace orbisk::appsec_provider
