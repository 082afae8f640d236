// orbisk_appsec_eval, orbisk_appsec_waf_mode, orbisk_appsec_rule_upgrade and orbisk_appsec_threat_intel: one setting
// of a policy's firewall each, sent on every create and update and read back with what the platform tells of the
// policy's rule sets. The ID is "configID:policyID"; writes go to the version that getModifiableConfigVersion
// chooses, reads to the latest. A destroy stops an evaluation; the other three are only forgotten, and the policy
// keeps what was last written.
#include <array>

#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/waf_mode.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Declared ahead because `Write` takes a `Member` while `Member` itself stores a `Write`.
struct Member;

// Sends the setting that the member's rows carry, and the mode that goes with it where there is one; a failed send
// is logged under the callback's call.
using Write = Status (*)(const Context&, const Meta&, const Target&, const Member&, const ResourceData&, bool updating);
// Writes what the platform tells of the policy.
using ReadSetting = Status (*)(const Context&, const Meta&, const Target&, ResourceData&);
using Stop = Status (*)(const Context&, const Meta&, const Target&);

// One resource type as data: `Read`, `Create`, `Update` and `Delete` below are shared, and what
// differs between the types sits here. The rows in `Members()` use designated initializers, which
// must follow the order of these fields, and a field that a row leaves out is empty, false or
// null.
struct Member {
  std::string_view name;
  std::string_view description;
  std::string_view log;         // The callbacks' names begin with it.
  std::string_view entry;       // What each callback's first log line begins with, before its name.
  std::string_view read_entry;  // The read's, where it differs.
  // Handed to `CreateTarget` and `WriteTarget` when a writable version is chosen; `Read` has no
  // use for it.
  std::string_view writer;
  IDForm form;
  Block schema;                                 // Besides `config_id` and `security_policy_id`.
  bool update_value_optional;                   // An update sends "" for an absent value, where a create fails.
  // Indexed by the `updating` flag: false is 0, the create's name, and true is 1, the update's.
  std::array<std::string_view, 2> write_calls;  // How a failed create and update are logged.
  std::string_view read_call;
  // Changes the log level alone; a failed read is returned as an error either way.
  bool read_warns;
  Write write;
  ReadSetting read;
  Stop stop;  // What a destroy sends; without one the setting is only forgotten.
  // For a member without `stop`. With both set, `Delete` would log its entry line twice.
  bool delete_logs_entry;
};

// The write's record from the rows, aimed at the target. A create fails while the setting is absent, as an update
// does unless the member lets it send "".
template <class Request>
Result<Request> Wanted(const ResourceData& d, const Member& member, const Target& t, bool updating) {
  // `GetRecord` fails on an absent row marked `.present`, where `Record` lets it through. With no
  // `eval_operation`, an eval create takes the `GetRecord` branch and fails, while its update
  // takes `Record` and sends "". A `waf_mode` update has the flag unset, so it takes `GetRecord`
  // too.
  Request request = updating && member.update_value_optional ? d.Record<Request>() : TRY(GetRecord<Request>(d));
  // The place is filled in from the target because the version is chosen during the call and no
  // row in `Members()` carries it.
  request.ConfigID = t.config;
  request.Version = t.version;
  request.PolicyID = t.policy;
  return request;
}

using EvalWriting = appsec::UpdateEvalRequest;
using ModeWriting = appsec::UpdateWAFModeRequest;
using UpgradeWriting = appsec::UpdateRuleUpgradeRequest;
using IntelWriting = appsec::UpdateThreatIntelRequest;
using ModeShown = appsec::GetWAFModeResponse;
using IntelShown = appsec::GetThreatIntelResponse;

// Shared by `ReadWAFMode` and `ReadRuleUpgrade`, so both resources ask for the mode of a policy in
// the same way.
appsec::GetWAFModeRequest ModeRequest(const Target& t) {
  return {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy};
}

// The mode is the user's note only: the platform is never sent it.
Status WriteEval(const Context& ctx, const Meta& meta, const Target& t, const Member& member, const ResourceData& d,
                 bool updating) {
  const EvalWriting request = TRY(Wanted<EvalWriting>(d, member, t, updating));
  // `status()` drops the body of the answer. State is filled by the `Read` that follows a
  // successful write, not from what the write returned.
  return Logged(ctx, member.write_calls[updating], Client(meta).UpdateEval(ctx, request).status());
}

// Takes no resource data, so a destroy sends the same stop whatever `eval_operation` was last
// configured. The target has to come from `WriteTarget`, as this is a write.
Status StopEval(const Context& ctx, const Meta& meta, const Target& t) {
  return Logged(ctx, "removeEval",
                Client(meta).RemoveEval(
                    ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .Eval = "STOP"}))
      .status();
}

// Like the other read functions here, it returns a failure without logging it. `Read` logs it
// under `read_call`, and wrapping the call in `Logged` would report it twice.
Status ReadEval(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto answer =
      TRY(Client(meta).GetEval(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}));
  // The type is named because the eval rows are bound to fields of `ModeShown`. `eval_operation`
  // and `eval_mode` have no field going to state, so this does not refresh them.
  return d.SetRecord<ModeShown>(answer);
}

Status WriteWAFMode(const Context& ctx, const Meta& meta, const Target& t, const Member& member, const ResourceData& d,
                    bool updating) {
  // The member leaves `update_value_optional` unset, so an absent `mode` fails here on an update
  // as well as on a create, before anything is sent.
  const ModeWriting request = TRY(Wanted<ModeWriting>(d, member, t, updating));
  return Logged(ctx, member.write_calls[updating], Client(meta).UpdateWAFMode(ctx, request).status());
}

Status ReadWAFMode(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto answer = TRY(Client(meta).GetWAFMode(ctx, ModeRequest(t)));
  TRY(d.SetRecord(answer));
  // `output_text` is bound to no record field, so `SetRecord` cannot fill it. It is rendered from
  // the same answer, which keeps the text and the other attributes in agreement.
  return SetAttrs(d, {{"output_text", RenderTemplates("wafModesDS", answer)}});
}

Status WriteRuleUpgrade(const Context& ctx, const Meta& meta, const Target& t, const Member& member,
                        const ResourceData& d, bool updating) {
  UpgradeWriting request = TRY(Wanted<UpgradeWriting>(d, member, t, updating));
  // No row carries this flag, so it has to be set after `Wanted` builds the record. It goes out on
  // updates too: changing `upgrade_mode` requests the upgrade again.
  request.Upgrade = true;
  return Logged(ctx, member.write_calls[updating], Client(meta).UpdateRuleUpgrade(ctx, request).status());
}

// The upgrade's own details are not what the resource shows: it shows where the policy stands after it.
Status ReadRuleUpgrade(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  // `upgrade_mode` has no field going to state and is not written here; the mode that the platform
  // reports appears in the separate `mode` attribute.
  return d.SetRecord(TRY(Client(meta).GetWAFMode(ctx, ModeRequest(t))));
}

Status WriteThreatIntel(const Context& ctx, const Meta& meta, const Target& t, const Member& member,
                        const ResourceData& d, bool updating) {
  // `threat_intel` is marked `.present` and the member has no exemption for updates, so a missing
  // value stops both kinds of write here.
  const IntelWriting request = TRY(Wanted<IntelWriting>(d, member, t, updating));
  return Logged(ctx, member.write_calls[updating], Client(meta).UpdateThreatIntel(ctx, request).status());
}

Status ReadThreatIntel(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  // The answer lands in `threat_intel`, the attribute that the user configures, so a value changed
  // outside the configuration shows up as a difference in the next plan.
  return d.SetRecord(
      TRY(Client(meta).GetThreatIntel(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
}

// The caller chains `.Field` to bind the attribute to a record. Without that, as with
// `output_text`, the read function has to set it by name.
Attribute Computed(std::string description) { return String().Computed().Description(std::move(description)); }

// The caller decides beforehand whether the attribute is required or optional. The allowed values
// are repeated in the description as plain text, so a change to one list has to be made in the
// other by hand.
Attribute OneOf(Attribute attribute, std::vector<std::string> allowed, std::string description) {
  return attribute.Validate(tf::StringInSlice(std::move(allowed))).Description(std::move(description));
}

// Shared by three of the members; the rule upgrade spells its own form with the same two parts.
constexpr IDForm kPolicyForm = {.text = "configID:securityPolicyID"};

// The order of the rows is a contract with `kNames` below: a row added, moved or renamed here
// needs the same change there.
std::span<const Member> Members() {
  // Built on the first call, as the schemas hold strings and vectors made at run time. Static
  // storage keeps the returned span, and references to its rows, valid until the program ends.
  static const Member members[] = {
      {.name = "orbisk_appsec_eval",
       .description =
           "The evaluation of a new set of firewall rules in a security policy, started, stopped, restarted, updated or completed by `eval_operation`; a destroy stops it.",
       .log = "resourceEval",
       .entry = " in ",
       .writer = "ruleevaluation",
       .form = kPolicyForm,
       .schema = {{"eval_operation", OneOf(String().Required(), {"START", "STOP", "RESTART", "UPDATE", "COMPLETE"},
                                           "Evaluation mode operation (START, STOP, RESTART, UPDATE or COMPLETE)")
                                         .Field(&EvalWriting::Eval, {.way = Only::kToRecord, .present = true})},
                  {"eval_mode",
                   OneOf(String().Optional(), {"QVE_MANUAL", "QVE_AUTO"}, "Evaluation mode (QVE_AUTO or QVE_MANUAL)")
                       .Field(&EvalWriting::Mode, Only::kToRecord)},
                  {"current_ruleset",
                   Computed("Versioning information for the Zerkon Rule Set currently in use in production")
                       .Field(&ModeShown::Current, Only::kToState)},
                  {"evaluating_ruleset", Computed("Versioning information for the Zerkon Rule Set being evaluated")
                                             .Field(&ModeShown::Evaluating, Only::kToState)},
                  {"eval_status", Computed(about::kEvaluating).Field(&ModeShown::Eval, Only::kToState)},
                  {"expiration_date",
                   Computed("Date when the evaluation period ends").Field(&ModeShown::Expires, Only::kToState)}},
       .update_value_optional = true,
       .write_calls = {"createEval", "updateEval"},
       .read_call = "getEval",
       .write = WriteEval,
       .read = ReadEval,
       .stop = StopEval},
      {.name = "orbisk_appsec_waf_mode",
       .description = "The firewall mode of a security policy, set by `mode`; a destroy only forgets it.",
       .log = "resourceWAFMode",
       .entry = " in ",
       .writer = "wafMode",
       .form = kPolicyForm,
       .schema = {{"mode", OneOf(String().Required(), {"GRX", "ZRS", "QVE_AUTO", "QVE_MANUAL"},
                                 "How Zerkon Rule Set rules should be upgraded (ZRS, GRX, QVE_MANUAL or QVE_AUTO)")
                               .Field(&ModeWriting::Mode, {.way = Only::kToRecord, .present = true})
                               .Field(&ModeShown::Mode, Only::kToState)},
                  {"current_ruleset", Computed("Versioning information for the current Zerkon Rule Set")
                                          .Field(&ModeShown::Current, Only::kToState)},
                  {"eval_status", Computed(about::kEvaluating).Field(&ModeShown::Eval, Only::kToState)},
                  {"eval_ruleset",
                   Computed("Versioning information for the Zerkon Rule Set being evaluated, if applicable")
                       .Field(&ModeShown::Evaluating, Only::kToState)},
                  {"eval_expiration_date", Computed("Date on which the evaluation period ends, if applicable")
                                               .Field(&ModeShown::Expires, Only::kToState)},
                  {"output_text", Computed(about::kOutputText)}},
       .write_calls = {"createWAFMode", "updateWAFMode"},
       .read_call = "getWAFMode",
       .write = WriteWAFMode,
       .read = ReadWAFMode},
      {.name = "orbisk_appsec_rule_upgrade",
       .description =
           "An upgrade of a security policy's firewall rules to the newest rule set; a destroy only forgets it.",
       .log = "resourceRuleUpgrade",
       .entry = " in ",
       // INTENDED: the word keeps its typo.
       .writer = "zrsRuleUgrade",
       .form = {.text = "configID:policyID"},
       .schema = {{"upgrade_mode",
                   OneOf(String().Optional(), {"QVE_MANUAL", "QVE_AUTO"},
                         "Modifies the upgrade type for organizations running the QVE beta (QVE_AUTO or QVE_MANUAL)")
                       .Field(&UpgradeWriting::Mode, Only::kToRecord)},
                  {"mode",
                   Computed("Upgrade mode (ZRS, GRX, QVE_MANUAL or QVE_AUTO)").Field(&ModeShown::Mode, Only::kToState)},
                  {"current_ruleset", Computed("Versioning information for the current ZRS rule set")
                                          .Field(&ModeShown::Current, Only::kToState)},
                  {"eval_status", Computed(about::kEvaluating).Field(&ModeShown::Eval, Only::kToState)}},
       .write_calls = {"createRuleUpgrade", "updateRuleUpgrade"},
       .read_call = "getWAFMode",
       .write = WriteRuleUpgrade,
       .read = ReadRuleUpgrade},
      {.name = "orbisk_appsec_threat_intel",
       .description = "Whether a security policy uses threat intelligence; a destroy only forgets the setting.",
       .log = "resourceThreatIntel",
       .entry = "in ",
       // INTENDED: the read's first line alone has a blank before it.
       .read_entry = " in ",
       .writer = "threatIntel",
       .form = kPolicyForm,
       .schema = {{"threat_intel", OneOf(String().Required(), {"on", "off"},
                                         "Whether threat intelligence protection should be on or off")
                                       .Field(&IntelWriting::ThreatIntel, {.way = Only::kToRecord, .present = true})
                                       .Field(&IntelShown::ThreatIntel, Only::kToState)}},
       .write_calls = {"createThreatIntel", "updateThreatIntel"},
       .read_call = "getThreatIntel",
       .read_warns = true,
       .write = WriteThreatIntel,
       .read = ReadThreatIntel,
       .delete_logs_entry = true},
  };
  return members;
}

void LogEntryOf(const Context& ctx, const Member& member, std::string_view callback) {
  // For threat intelligence, "Read" gets " in " while "Create" gets "in ". The other members leave
  // `read_entry` empty, so their reads fall back to `entry`.
  const bool own_read = callback == "Read" && !member.read_entry.empty();
  LogEntry(ctx, member.log, callback, own_read ? member.read_entry : member.entry);
}

// Also the last step of `Create` and `Update`, so state after a write holds what the platform
// reports, and one apply logs two entry lines.
Status Read(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, member, "Read");
  const Target target = TRY(ReadTarget(ctx, d, meta, member.form));
  // The status is kept rather than passed straight to `TRY`, so that a failure can be logged
  // before it ends the call.
  Status read = member.read(ctx, meta, target, d);
  if (!read.ok() && member.read_warns) ctx.Log().Warn("calling '{}': {}", member.read_call, read.error());
  if (!read.ok() && !member.read_warns) ctx.Log().Error("calling '{}': {}", member.read_call, read.error());
  TRY(std::move(read));
  // Reached after a successful read alone, so a failed one does not write the target to state.
  return d.SetRecord(target);
}

Status Create(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, member, "Create");
  // There is no ID yet, so the target comes from the configured attributes; `Update` and `Delete`
  // start from the stored ID instead.
  const Target target = TRY(CreateTarget(ctx, d, meta, member.form, member.writer));
  TRY(member.write(ctx, meta, target, member, d, false));
  // Set after the write, so a failed write leaves no ID behind, and before the read, which finds
  // its target through the ID. If that read fails, the setting is already written and stays
  // tracked. With configuration 42 and policy `p_1` the ID is "42:p_1"; it holds no version, so a
  // later version does not change it.
  d.SetId(IDOf(target, member.form));
  return Read(member, ctx, d, meta);
}

Status Update(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, member, "Update");
  const Target target = TRY(WriteTarget(ctx, d, meta, member.form, member.writer));
  // True selects the update's log name and permits the empty value where the member allows it. The
  // ID stays as it is, since its parts do not depend on the setting.
  TRY(member.write(ctx, meta, target, member, d, true));
  return Read(member, ctx, d, meta);
}

// Eval logs one entry line and sends its stop. Threat intelligence logs one line and sends
// nothing. The firewall mode and the rule upgrade return at once without logging.
Status Delete(const Member& member, const Context& ctx, ResourceData& d, const Meta& meta) {
  if (member.delete_logs_entry) LogEntryOf(ctx, member, "Delete");
  // Returns before `WriteTarget`, so forgetting a setting does not ask for a modifiable version
  // that nothing would be written to.
  if (!member.stop) return {};
  LogEntryOf(ctx, member, "Delete");
  // If no target can be had, `TRY` returns the error before `stop` is called.
  return member.stop(ctx, meta, TRY(WriteTarget(ctx, d, meta, member.form, member.writer)));
}

Resource Define(const Member& member) {
  // The declared destroy behavior is derived from the same pointer that `Delete` tests, so the two
  // cannot disagree. `InPolicy` supplies the configuration and policy rows that the member's
  // schema leaves out.
  return ScopedType(member, InPolicy(member.schema), {Create, Read, Update, Delete}, std::string(member.description),
                    member.stop ? Destroy::kDeletes : Destroy::kForgets);
}

// The names of the rows of Members(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_eval", "orbisk_appsec_waf_mode", "orbisk_appsec_rule_upgrade",
                                       "orbisk_appsec_threat_intel"};

}  // namespace

// `constinit` requires initialization at compile time, while the rows of `Members()` exist at run
// time. The names are therefore given separately, and `Members` and `Define` are passed as
// functions to be called later.
constinit const tf::Listing<tf::ResourceType> kPolicySettingResources = plugin::kNamedFamily<kNames, Members, Define>;

}  // namespace orbisk::appsec_provider
