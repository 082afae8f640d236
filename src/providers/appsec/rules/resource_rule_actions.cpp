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
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// The object that a callback writes or reads, its rule's number as text.
struct Target {
  int config = 0;
  int version = 0;
  std::string policy;
  std::string object;
};

struct ReadBack {
  std::string action;
  std::optional<std::string> condition_exception;  // Compact JSON; none where the platform sent none.
};

struct Member;
using Write = Result<std::string> (*)(const Context&, const Meta&, const Target&, const std::string& action,
                                      const std::string& condition_exception);  // The answer, for the log.
using ReadObject = Result<ReadBack> (*)(const Context&, const Meta&, const Target&, const Member&);

enum Step { kCreate, kUpdate, kDelete };

struct Member {
  std::string_view name;
  std::string_view description;
  std::string_view log;     // The callbacks' names begin with it.
  std::string_view entry;   // What each callback's first log line begins with, before its name.
  std::string_view object;  // The attribute that names the rule or the group.
  bool numbered;            // A rule's number, else a group's name.
  std::string_view object_description;
  std::string_view action;
  bool action_computed;  // Optional and computed, yet a write needs it all the same.
  std::string_view action_description;
  std::string_view condition_description;
  TextComparison same_condition;
  std::string_view form;
  std::array<std::string_view, 3> writers;      // For getModifiableConfigVersion's log, by callback.
  std::array<std::string_view, 3> write_calls;  // How a failed write is logged, by callback; empty logs nothing.
  std::string_view read_call;                   // Empty logs nothing.
  bool read_warns;                              // A failed read is logged as a warning, else as an error.
  bool logs_answer;                             // A create logs what the platform answered.
  std::string_view encode_failure;              // Empty: the encoder's own words.
  std::string_view delete_log;                  // The delete's logger, where it is not named as the others.
  Write write;
  ReadObject read;
};

template <class Response>
Result<ReadBack> Back(const Response& answer, const Member& member) {
  ReadBack back{.action = answer.Action};
  if (answer.IsEmptyConditionException()) return back;
  Result<std::string> encoded = Encode(*answer.ConditionException);
  if (!encoded.ok() && !member.encode_failure.empty()) return Error(std::string(member.encode_failure));
  back.condition_exception = TRY(std::move(encoded));
  return back;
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

Result<std::string> WriteAttackGroup(const Context& ctx, const Meta& meta, const Target& t, const std::string& action,
                                     const std::string& condition_exception) {
  return Encode(TRY(Client(meta).UpdateAttackGroup(ctx, {.ConfigID = t.config,
                                                         .Version = t.version,
                                                         .PolicyID = t.policy,
                                                         .Group = t.object,
                                                         .Action = action,
                                                         .JsonPayloadRaw = {condition_exception}})));
}

Result<std::string> WriteEvalGroup(const Context& ctx, const Meta& meta, const Target& t, const std::string& action,
                                   const std::string& condition_exception) {
  return Encode(TRY(Client(meta).UpdateEvalGroup(ctx, {.ConfigID = t.config,
                                                       .Version = t.version,
                                                       .PolicyID = t.policy,
                                                       .Group = t.object,
                                                       .Action = action,
                                                       .JsonPayloadRaw = {condition_exception}})));
}

Result<std::string> WriteRule(const Context& ctx, const Meta& meta, const Target& t, const std::string& action,
                              const std::string& condition_exception) {
  return Encode(TRY(Client(meta).UpdateRule(ctx, {.ConfigID = t.config,
                                                  .Version = t.version,
                                                  .PolicyID = t.policy,
                                                  .RuleID = TRY(ParseNumber(t.object)),
                                                  .Action = action,
                                                  .JsonPayloadRaw = {condition_exception}})));
}

Result<std::string> WriteEvalRule(const Context& ctx, const Meta& meta, const Target& t, const std::string& action,
                                  const std::string& condition_exception) {
  return Encode(TRY(Client(meta).UpdateEvalRule(ctx, {.ConfigID = t.config,
                                                      .Version = t.version,
                                                      .PolicyID = t.policy,
                                                      .RuleID = TRY(ParseNumber(t.object)),
                                                      .Action = action,
                                                      .JsonPayloadRaw = {condition_exception}})));
}

appsec::GetAttackGroupRequest GroupRequest(const Target& t) {
  return {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .Group = t.object};
}

Result<ReadBack> ReadAttackGroup(const Context& ctx, const Meta& meta, const Target& t, const Member& member) {
  return Back(TRY(LoggedRead(ctx, member, Client(meta).GetAttackGroup(ctx, GroupRequest(t)))), member);
}

Result<ReadBack> ReadEvalGroup(const Context& ctx, const Meta& meta, const Target& t, const Member& member) {
  return Back(TRY(LoggedRead(ctx, member, Client(meta).GetEvalGroup(ctx, GroupRequest(t)))), member);
}

Result<ReadBack> ReadRule(const Context& ctx, const Meta& meta, const Target& t, const Member& member) {
  const int64_t rule = TRY(ParseNumber(t.object));
  return Back(
      TRY(LoggedRead(ctx, member,
                     Client(meta).GetRule(
                         ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .RuleID = rule}))),
      member);
}

Result<ReadBack> ReadEvalRule(const Context& ctx, const Meta& meta, const Target& t, const Member& member) {
  const int64_t rule = TRY(ParseNumber(t.object));
  return Back(
      TRY(LoggedRead(ctx, member,
                     Client(meta).GetEvalRule(
                         ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .RuleID = rule}))),
      member);
}

constexpr std::string_view kAttackGroupForm = "configID:securityPolicyID:group";
constexpr std::string_view kRuleForm = "configID:securityPolicyID:ruleID";
constexpr std::string_view kMarshalling = "Error Marshalling condition exception";

constexpr Member kAttackGroup = {
    .name = "orbisk_appsec_attack_group",
    .description =
        "What a security policy's firewall does when one attack group is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceAttackGroup",
    .entry = " in ",
    .object = "attack_group",
    .numbered = false,
    .object_description = "Unique name of the attack group to be modified",
    .action = "attack_group_action",
    .action_computed = false,
    .action_description = "Action to be taken when the attack group is triggered",
    .condition_description = "JSON-formatted condition and exception information for the attack group",
    .same_condition = suppressEquivalentJSONDiffsGeneric,
    .form = kAttackGroupForm,
    // INTENDED: the create's word keeps its typo.
    .writers = {"atackGroup", "attackGroup", "attackGroup"},
    .write_calls = {"", "", "RemoveAttackGroup"},
    .read_call = "getAttackGroup",
    .read_warns = true,
    .encode_failure = kMarshalling,
    .write = WriteAttackGroup,
    .read = ReadAttackGroup,
};

constexpr Member kRule = {
    .name = "orbisk_appsec_rule",
    .description =
        "What a security policy's firewall does when one rule is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceRule",
    .entry = "in ",
    .object = "rule_id",
    .numbered = true,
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
    .write = WriteRule,
    .read = ReadRule,
};

constexpr Member kEvalRule = {
    .name = "orbisk_appsec_eval_rule",
    .description =
        "What a security policy's evaluation does when one rule is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceEvalRule",
    .entry = "in ",
    .object = "rule_id",
    .numbered = true,
    .object_description = "Unique identifier of the evaluation rule being modified",
    .action = "rule_action",
    .action_computed = false,
    .action_description = "Action to be taken when the evaluation rule is triggered",
    .condition_description = "JSON-formatted condition and exception information for the evaluation rule",
    .same_condition = suppressEquivalentJSONDiffsConditionException,
    .form = kRuleForm,
    .writers = {"evalRule", "evalRule", "evalRule"},
    .encode_failure = kMarshalling,
    .write = WriteEvalRule,
    .read = ReadEvalRule,
};

constexpr Member kEvalGroup = {
    .name = "orbisk_appsec_eval_group",
    .description =
        "What a security policy's evaluation does when one attack group is triggered, with its conditions and exceptions; a destroy sets the action to \"none\".",
    .log = "resourceEvalGroup",
    .entry = "in ",
    .object = "attack_group",
    .numbered = false,
    .object_description = "Unique identifier of the evaluation attack group being modified",
    .action = "attack_group_action",
    .action_computed = false,
    .action_description = "Action to be taken when the attack group is triggered",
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
    .write = WriteEvalGroup,
    .read = ReadEvalGroup,
};

constexpr Member kMembers[] = {kAttackGroup, kRule, kEvalRule, kEvalGroup};

void LogEntry(const Context& ctx, const Member& member, std::string_view callback) {
  ctx.Log().Debug("{}{}{}", member.entry, member.log, callback);
}

Result<Target> FromID(const ResourceData& d, const Member& member) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 3, member.form));
  Target target{.config = TRY(ParseNumber(parts[0])), .policy = std::move(parts[1]), .object = std::move(parts[2])};
  if (member.numbered) TRY(ParseNumber(target.object));
  return target;
}

// A "none" action with conditions or exceptions would leave them in force while the object does nothing.
Status validateActionAndConditionException(std::string_view action, std::string_view condition_exception) {
  if (action == "none" && !condition_exception.empty()) {
    return Error("action cannot be 'none' if non-empty condition/exception is supplied");
  }
  return {};
}

Result<std::string> WriteCalled(const Context& ctx, std::string_view call, Result<std::string> result) {
  if (!result.ok() && !call.empty()) ctx.Log().Error("calling '{}': {}", call, result.error());
  return result;
}

// The configured action and document, sent to the target.
Status WriteConfigured(const Context& ctx, ResourceData& d, const Meta& meta, const Member& member,
                       const Target& target, Step step) {
  const std::string condition_exception = TRY(OrZero(GetStringValue("condition_exception", d)));
  const std::string action = TRY(GetStringValue(member.action, d));
  TRY(validateActionAndConditionException(action, condition_exception));
  const std::string answer =
      TRY(WriteCalled(ctx, member.write_calls[step], member.write(ctx, meta, target, action, condition_exception)));
  if (step == kCreate && member.logs_answer) ctx.Log().Debug("calling 'UpdateRule Response': {}", answer);
  return {};
}

Status Read(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member, "Read");
  Target target = TRY(FromID(d, member));
  target.version = TRY(getLatestConfigVersion(ctx, target.config, meta));
  const ReadBack back = TRY(member.read(ctx, meta, target, member));
  const tf::Value object = member.numbered ? tf::Value(int64_t{TRY(ParseNumber(target.object))}) : target.object;
  TRY(SetAttrs(d, {{"config_id", target.config},
                   {"security_policy_id", target.policy},
                   {std::string(member.object), object},
                   {std::string(member.action), back.action}}));
  // An object without conditions or exceptions leaves the document in state as it was.
  if (!back.condition_exception) return {};
  return SetAttrs(d, {{"condition_exception", *back.condition_exception}});
}

Status Create(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member, "Create");
  Target target{.config = static_cast<int>(TRY(GetIntValue("config_id", d)))};
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, member.writers[kCreate], meta));
  target.policy = TRY(GetStringValue("security_policy_id", d));
  target.object =
      member.numbered ? std::to_string(TRY(GetIntValue(member.object, d))) : TRY(GetStringValue(member.object, d));
  TRY(WriteConfigured(ctx, d, meta, member, target, kCreate));
  d.SetId(fmt::format("{}:{}:{}", target.config, target.policy, target.object));
  return Read(member, ctx, d, meta);
}

// Always the object that the ID names.
Status Update(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, member, "Update");
  Target target = TRY(FromID(d, member));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, member.writers[kUpdate], meta));
  TRY(WriteConfigured(ctx, d, meta, member, target, kUpdate));
  return Read(member, ctx, d, meta);
}

Status Delete(const Member& member, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = member.delete_log.empty() ? call : meta.WithLog(call, kLogTag, member.delete_log);
  LogEntry(ctx, member, "Delete");
  Target target = TRY(FromID(d, member));
  target.version = TRY(getModifiableConfigVersion(ctx, target.config, member.writers[kDelete], meta));
  TRY(WriteCalled(ctx, member.write_calls[kDelete], member.write(ctx, meta, target, "none", "")));
  return {};
}

Block Schema(const Member& member) {
  const Attribute action = member.action_computed ? String().Optional().Computed() : String().Required();
  return {
      {"config_id", Int().Required().Description("Unique identifier of the security configuration")},
      {"security_policy_id", String().Required().Description("Unique identifier of the security policy")},
      {std::string(member.object),
       (member.numbered ? Int() : String()).Required().ForceNew().Description(std::string(member.object_description))},
      {std::string(member.action),
       action.Validate(ValidateActions).Description(std::string(member.action_description))},
      {"condition_exception", String()
                                  .Optional()
                                  .Default("")
                                  .Validate(tf::StringIsJSON)
                                  .Suppress(Suppressing(member.same_condition))
                                  .Description(std::string(member.condition_description))},
  };
}

Resource Define(const Member& member) {
  const auto bind = RowCallbacks(member);
  return {
      .schema = Schema(member),
      .create = bind(Create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description = std::string(member.description),
      .log = {kLogTag, member.log},
  };
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kRuleActionResources = plugin::kFamily<kMembers, Define>;

}  // namespace orbisk::appsec_provider
