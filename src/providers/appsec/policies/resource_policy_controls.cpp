// orbisk_appsec_penalty_box, orbisk_appsec_eval_penalty_box, orbisk_appsec_reputation_profile_analysis,
// orbisk_appsec_slow_post and orbisk_appsec_malware_policy_actions: one setting of a security policy each, written
// whole on every create and update and read back. The ID is "configID:securityPolicyID"; writes go to the version
// that getModifiableConfigVersion chooses, reads to the latest. A destroy writes the neutral setting, switches the
// protection off, or leaves the platform as it is.
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/protection.h"
#include "apiclient/appsec/reputation.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

constexpr IDForm kForm = {.text = "configID:securityPolicyID"};

// A write reads its own attributes, then sends them; `call` names it in the log of a failure.
using Write = Status (*)(const Context&, const Meta&, const Target&, const ResourceData&, std::string_view call);
using ReadSetting = Status (*)(const Context&, const Meta&, const Target&, ResourceData&);
using Remove = Status (*)(const Context&, const Meta&, const Target&);

struct Control {
  std::string_view name;
  std::string_view description;
  std::string_view log;  // The callbacks' names begin with it.
  std::string_view writer;
  Block schema;  // Besides `config_id` and `security_policy_id`.
  std::string_view create_call;
  std::string_view update_call;
  Write write;
  // What the write refuses of its own values that needs no version, checked before one is chosen, which may clone a
  // live version.
  Status (*check)(const ResourceView&) = nullptr;
  ReadSetting read;
  Remove remove;  // Without one a destroy only forgets the resource.
};

// Penalty boxes.

using PenaltyBoxUpdate = Result<appsec::UpdatePenaltyBoxResponse> (appsec::Client::*)(
    const Context&, const appsec::UpdatePenaltyBoxRequest&) const;
using PenaltyBoxGet = Result<appsec::GetPenaltyBoxResponse> (appsec::Client::*)(
    const Context&, const appsec::GetPenaltyBoxRequest&) const;

Status SendPenaltyBox(PenaltyBoxUpdate update, const Context& ctx, const Meta& meta, const Target& t,
                      appsec::UpdatePenaltyBoxRequest request, std::string_view call) {
  request.ConfigID = t.config;
  request.Version = t.version;
  request.PolicyID = t.policy;
  return Logged(ctx, call, (Client(meta).*update)(ctx, request)).status();
}

template <PenaltyBoxUpdate update>
Status WritePenaltyBox(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d,
                       std::string_view call) {
  return SendPenaltyBox(update, ctx, meta, t, TRY(GetRecord<appsec::UpdatePenaltyBoxRequest>(d)), call);
}

template <PenaltyBoxGet get>
Status ReadPenaltyBox(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  // INTENDED: both boxes log a failed read in the penalty box's words.
  return d.SetRecord(
      TRY(Logged(ctx, "getPenaltyBox",
                 (Client(meta).*get)(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}))));
}

template <PenaltyBoxUpdate update, const char* call>
Status ResetPenaltyBox(const Context& ctx, const Meta& meta, const Target& t) {
  return SendPenaltyBox(update, ctx, meta, t, {.Action = "none", .PenaltyBoxProtection = false}, call);
}

constexpr char kRemovePenaltyBox[] = "removePenaltyBox";
constexpr char kRemoveEvalPenaltyBox[] = "removeEvalPenaltyBox";

// Reputation analysis.

Status WriteReputationAnalysis(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d,
                               std::string_view call) {
  auto request = d.Record<appsec::UpdateReputationAnalysisRequest>();
  request.ConfigID = t.config;
  request.Version = t.version;
  request.PolicyID = t.policy;
  return Logged(ctx, call, Client(meta).UpdateReputationAnalysis(ctx, request)).status();
}

Status ReadReputationAnalysis(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  return d.SetRecord(TRY(Logged(
      ctx, "getReputationAnalysis",
      Client(meta).GetReputationAnalysis(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}))));
}

// Both switches false: the setting stays, switched off.
Status ResetReputationAnalysis(const Context& ctx, const Meta& meta, const Target& t) {
  return Logged(ctx, "RemoveReputationAnalysis",
                Client(meta).RemoveReputationAnalysis(
                    ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}))
      .status();
}

// Slow POST.

using SlowRate = appsec::SlowPostProtectionSettingSlowRateThreshold;
using SlowDuration = appsec::SlowPostProtectionSettingDurationThreshold;

Status WriteSlowPost(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d,
                     std::string_view call) {
  auto request = TRY(GetRecord<appsec::UpdateSlowPostProtectionSettingRequest>(d));
  request.ConfigID = t.config;
  request.Version = t.version;
  request.PolicyID = t.policy;
  // A threshold of 0 reads as absent, and both are sent as 0.
  request.SlowRateThreshold = d.Record<SlowRate>();
  request.DurationThreshold = d.Record<SlowDuration>();
  return Logged(ctx, call, Client(meta).UpdateSlowPostProtectionSetting(ctx, request)).status();
}

// A threshold that the answer lacks leaves its attributes as they are.
Status ReadSlowPost(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto settings = TRY(Logged(ctx, "getSlowPostProtectionSettings",
                                   Client(meta).GetSlowPostProtectionSettings(
                                       ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
  TRY(d.SetRecord<appsec::GetSlowPostProtectionSettingResponse>(settings));
  if (settings.SlowRateThreshold) TRY(d.SetRecord(*settings.SlowRateThreshold));
  if (!settings.DurationThreshold) return {};
  return d.SetRecord(*settings.DurationThreshold);
}

// The settings stay as they are; the policy stops applying them.
Status SwitchSlowPostOff(const Context& ctx, const Meta& meta, const Target& t) {
  const auto answer = Client(meta).UpdateSlowPostProtection(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .ApplySlowPostControls = false});
  // INTENDED: this line names the operation without quotes.
  if (!answer.ok()) ctx.Log().Error("calling UpdateSlowPostProtection: {}", answer.error());
  return answer.status();
}

// Malware policy actions: the whole list, as the user's JSON.

Status CheckMalwarePolicyActions(const ResourceView& d) {
  return AsWritten(GetStringValue("malware_policy_actions", d), "malware_policy_actions", d).status();
}

Status WriteMalwarePolicyActions(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d,
                                 std::string_view call) {
  std::string actions = TRY(GetStringValue("malware_policy_actions", d));
  return Logged(ctx, call,
                Client(meta).UpdateMalwarePolicyActions(ctx, {.ConfigID = t.config,
                                                              .Version = t.version,
                                                              .PolicyID = t.policy,
                                                              .MalwarePolicyActions = {std::move(actions)}}))
      .status();
}

Status ReadMalwarePolicyActions(const Context& ctx, const Meta& meta, const Target& t, ResourceData& d) {
  const auto actions = TRY(Logged(
      ctx, "getMalwarePolicyActions",
      Client(meta).GetMalwarePolicyActions(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
  return SetAttrs(d, {{"malware_policy_actions", TRY(Encode(actions))}});
}

Attribute PenaltyBoxAction(std::string description) {
  return String().Required().Validate(tf::StringInSlice({"deny", "alert", "none"})).Description(std::move(description));
}

Block PenaltyBoxSchema(std::string action_description) {
  return {{"penalty_box_protection",
           Bool()
               .Required()
               .Field(&appsec::UpdatePenaltyBoxRequest::PenaltyBoxProtection, Only::kToRecord)
               .Field(&appsec::GetPenaltyBoxResponse::PenaltyBoxProtection, Only::kToState)
               .Description("Whether to enable the penalty box for the specified security policy")},
          {"penalty_box_action",
           PenaltyBoxAction(std::move(action_description))
               .Field(&appsec::UpdatePenaltyBoxRequest::Action, {.way = Only::kToRecord, .present = true})
               .Field(&appsec::GetPenaltyBoxResponse::Action, Only::kToState)}};
}

template <class Record>
Attribute Threshold(int64_t Record::* field, std::string description) {
  return Int().Optional().Default(int64_t{0}).Field(field).Description(std::move(description));
}

std::span<const Control> Controls() {
  static const Control controls[] = {
      {.name = "orbisk_appsec_penalty_box",
       .description =
           "The penalty box of a security policy: whether it holds clients that broke its rules, and what it does to their requests; a destroy turns it off.",
       .log = "resourcePenaltyBox",
       .writer = "penaltyBoxAction",
       .schema = PenaltyBoxSchema("The action to be taken when the penalty box is triggered"),
       .create_call = "createPenaltyBox",
       .update_call = "updatePenaltyBox",
       .write = WritePenaltyBox<&appsec::Client::UpdatePenaltyBox>,
       .read = ReadPenaltyBox<&appsec::Client::GetPenaltyBox>,
       .remove = ResetPenaltyBox<&appsec::Client::UpdatePenaltyBox, kRemovePenaltyBox>},
      {.name = "orbisk_appsec_eval_penalty_box",
       .description =
           "The penalty box that a security policy evaluates, set as `orbisk_appsec_penalty_box` sets the one in force; a destroy turns it off.",
       .log = "resourceEvalPenaltyBox",
       .writer = "evalPenaltyBox",
       .schema = PenaltyBoxSchema("Action applied to requests from clients in the penalty box"),
       .create_call = "createEvalPenaltyBox",
       .update_call = "updateEvalPenaltyBox",
       .write = WritePenaltyBox<&appsec::Client::UpdateEvalPenaltyBox>,
       .read = ReadPenaltyBox<&appsec::Client::GetEvalPenaltyBox>,
       .remove = ResetPenaltyBox<&appsec::Client::UpdateEvalPenaltyBox, kRemoveEvalPenaltyBox>},
      {.name = "orbisk_appsec_reputation_profile_analysis",
       .description =
           "Whether a security policy adds client reputation details, and a mark for shared IPs, to the requests that it forwards to the origin; a destroy resets it.",
       .log = "resourceReputationAnalysis",
       .writer = "reputationProfileAnalysis",
       .schema =
           {{"forward_to_http_header",
             Bool()
                 .Required()
                 .Field(&appsec::UpdateReputationAnalysisRequest::ForwardToHTTPHeader, Only::kToRecord)
                 .Field(&appsec::GetReputationAnalysisResponse::ForwardToHTTPHeader, Only::kToState)
                 .Description("Whether to add client reputation details to requests forwarded to the origin server")},
            {"forward_shared_ip_to_http_header_siem",
             Bool()
                 .Required()
                 .Field(&appsec::UpdateReputationAnalysisRequest::ForwardSharedIPToHTTPHeaderAndSIEM, Only::kToRecord)
                 .Field(&appsec::GetReputationAnalysisResponse::ForwardSharedIPToHTTPHeaderAndSIEM, Only::kToState)
                 .Description("Whether to add a value indicating that shared IPs are included in "
                              "HTTP header and SIEM integration")}},
       .create_call = "createReputationAnalysis",
       .update_call = "updateReputationAnalysis",
       .write = WriteReputationAnalysis,
       .read = ReadReputationAnalysis,
       .remove = ResetReputationAnalysis},
      {.name = "orbisk_appsec_slow_post",
       .description =
           "The slow POST protection of a security policy: the rates and durations that count as slow, and the action for them; a destroy turns it off.",
       .log = "resourceSlowPostProtectionSetting",
       .writer = "slowpostSettings",
       .schema = {{"slow_rate_action", String()
                                           .Required()
                                           .Validate(tf::StringInSlice({"alert", "abort"}))
                                           .Field(&appsec::UpdateSlowPostProtectionSettingRequest::Action,
                                                  {.way = Only::kToRecord, .present = true})
                                           .Field(&appsec::GetSlowPostProtectionSettingResponse::Action, Only::kToState)
                                           .Description("Action to be taken when slow POST protection is triggered")},
                  {"slow_rate_threshold_rate",
                   Threshold(&SlowRate::Rate,
                             "Average rate (in bytes per second over the specified time period) allowed before the "
                             "specified action is triggered")},
                  {"slow_rate_threshold_period",
                   Threshold(&SlowRate::Period,
                             "Amount of time (in seconds) that the server should allow a request before marking the "
                             "request as being too slow")},
                  {"duration_threshold_timeout",
                   Threshold(&SlowDuration::Timeout,
                             "Maximum amount of time (in seconds) within which the first 8KB of the POST body must be "
                             "received to avoid triggering the specified action")}},
       .create_call = "updateSlowPostProtectionSetting",
       .update_call = "updateSlowPostProtectionSetting",
       .write = WriteSlowPost,
       .read = ReadSlowPost,
       .remove = SwitchSlowPostOff},
      {.name = "orbisk_appsec_malware_policy_actions",
       .description =
           "The actions that a security policy takes for each of its malware policies, as one JSON list; a destroy only forgets them.",
       .log = "resourceMalwarePolicyActions",
       .writer = "malwarePolicyActions",
       .schema = {{"malware_policy_actions",
                   String()
                       .Required()
                       .Validate(tf::StringIsJSON)
                       .RefusesBlank()
                       .Suppress(Suppressing(suppressEquivalentJSONDiffsGeneric))
                       .Description("JSON-formatted list of malware policies and their associated actions")}},
       .create_call = "updateMalwarePolicyActions",
       .update_call = "updateMalwarePolicyActions",
       .write = WriteMalwarePolicyActions,
       .check = CheckMalwarePolicyActions,
       .read = ReadMalwarePolicyActions},
  };
  return controls;
}

Status Read(const Control& control, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, control.log, "Read");
  const Target target = TRY(ReadTarget(ctx, d, meta, kForm));
  TRY(control.read(ctx, meta, target, d));
  return d.SetRecord(target);
}

Status Create(const Control& control, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, control.log, "Create");
  if (control.check) TRY(control.check(d));
  const Target target = TRY(CreateTarget(ctx, d, meta, kForm, control.writer));
  TRY(control.write(ctx, meta, target, d, control.create_call));
  d.SetId(IDOf(target, kForm));
  return Read(control, ctx, d, meta);
}

Status Update(const Control& control, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, control.log, "Update");
  if (control.check) TRY(control.check(d));
  const Target target = TRY(WriteTarget(ctx, d, meta, kForm, control.writer));
  TRY(control.write(ctx, meta, target, d, control.update_call));
  return Read(control, ctx, d, meta);
}

Status Delete(const Control& control, const Context& ctx, ResourceData& d, const Meta& meta) {
  if (!control.remove) return {};  // Nothing is sent, and nothing logged.
  LogEntry(ctx, control.log, "Delete");
  return control.remove(ctx, meta, TRY(WriteTarget(ctx, d, meta, kForm, control.writer)));
}

Resource Define(const Control& control) {
  return ScopedType(control, InPolicy(control.schema), {Create, Read, Update, Delete}, std::string(control.description),
                    control.remove ? Destroy::kDeletes : Destroy::kForgets);
}

// The names of the rows of Controls(), in their order.
constexpr std::string_view kNames[] = {"orbisk_appsec_penalty_box", "orbisk_appsec_eval_penalty_box",
                                       "orbisk_appsec_reputation_profile_analysis", "orbisk_appsec_slow_post",
                                       "orbisk_appsec_malware_policy_actions"};

}  // namespace

constinit const tf::Listing<tf::ResourceType> kPolicyControlResources = plugin::kNamedFamily<kNames, Controls, Define>;

}  // namespace orbisk::appsec_provider
