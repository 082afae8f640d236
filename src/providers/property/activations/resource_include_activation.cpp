// orbisk_property_include_activation: keeps one version of an include active on one network.
#include <algorithm>

#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/include_activation.h"
#include "base/os.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/property/activations/compliance_record.h"
#include "providers/property/activations/include_activation_engine.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using std::chrono::minutes;

// A note travels only with an activation.
bool suppressNoteFieldForIncludeActivation(const Difference& it) {
  return it.old_text == it.new_text || !it.data.HasChanges({"version", "network"});
}

using Activation = propctl::IncludeActivation;
using Answer = propctl::GetIncludeActivationResponse;
using Request = propctl::ActivateIncludeRequest;
// What an import ID names, which the state takes as it is given.
using Imported = propertyIncludeActivationID;

// A note of blanks reads as none.
tf::Value NoteShown(const Activation& activation) {
  return tf::Value(TrimSpace(activation.Note).empty() ? "" : activation.Note);
}

Block Schema() {
  const auto id = [](const char* prefix) {
    return String().Required().ForceNew().RefusesBlank().StateFunc(addPrefixToState(prefix));
  };
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  return {
      {"include_id", id("inc_")
                         .Field(&Activation::IncludeID, Only::kToState)
                         .Field(&Request::IncludeID, {.way = Only::kToRecord, .prefix = "inc_"})
                         .Field(&Imported::includeID, Only::kToState)
                         .Description(about::kIncludeID)},
      {"contract_id", id("ctr_")
                          .Field(&Answer::ContractID, Only::kToState)
                          .Field(&Imported::contractID, Only::kToState)
                          .Description("The contract under which the include is activated")},
      {"group_id", id("grp_")
                       .Field(&Answer::GroupID, Only::kToState)
                       .Field(&Imported::groupID, Only::kToState)
                       .Description("The group under which the include is activated")},
      {"version", Int()
                      .Required()
                      .Field(&Activation::IncludeVersion, Only::kToState)
                      .Field(&Request::Version, Only::kToRecord)
                      .Description(about::kIncludeActivationVersion)},
      {"network", String()
                      .Required()
                      .ForceNew()
                      .Validate(tf::StringInSlice({propctl::kStaging, propctl::kProduction}))
                      .Field(&Activation::Network, Only::kToState)
                      .Field(&Request::Network, kNeeded)
                      .Field(&Imported::network, Only::kToState)
                      .Description("The network for which the activation will be performed")},
      {"notify_emails", SetOf(String())
                            .Required()
                            .MinItems(1)
                            .Field(&Activation::NotifyEmails, Only::kToState)
                            .Field(&Request::NotifyEmails, kNeeded)
                            .Description("The list of email addresses to notify about an activation status")},
      {"note",
       String()
           .Optional()
           .Default("")
           .Suppress(suppressNoteFieldForIncludeActivation)
           .PageNote(
               "A change of it alone plans nothing: a new note goes out only with a change of `version` or `network`, or with a change that replaces the object.")
           .Field(NoteShown)
           .Field(&Request::Note, Only::kToRecord)
           .Description("The note to assign to a log message of the activation request")},
      {"auto_acknowledge_rule_warnings",
       Bool()
           .Optional()
           .Default(false)
           .Field(&Request::AcknowledgeAllWarnings, Only::kToRecord)
           .Description("Automatically acknowledge all rule warnings for activation and continue")},
      {"validations", String().Computed().Description("The validation information in JSON format")},
      {"status",
       String()
           .Computed()
           .Field(&Activation::Status)
           .Description("The status of the activation in force, or of the one that the network is moving to")},
      {"compliance_record", ComplianceRecordAttribute()},
      {"timeouts", ExplicitTimeouts()},
  };
}

Duration readTimeoutFromEnvOrDefault(const std::string& variable, minutes timeout) {
  constexpr minutes kLongest = std::chrono::floor<minutes>(Duration::max());
  const Logger log = Logger().With(kLogTag, __func__);
  if (const std::string text = os::GetEnv(variable); !text.empty()) {
    const Result<int64_t> count = ParseInt(text);
    if (count.ok()) timeout = std::clamp(minutes(*count), -kLongest, kLongest);
    if (!count.ok()) log.Error("Provided timeout value {} is not a valid number: {}", Quote(text), count.error());
  }
  log.Info("using activation timeout value of {} minutes", timeout.count());
  return timeout;
}

Result<propertyIncludeActivationID> parsePropertyIncludeActivationResourceID(std::string_view text) {
  const std::vector<std::string> parts = Split(text, ":");
  if (parts.size() != 4) {
    return MalformedID(Errorf("invalid include activation identifier: {}", text),
                       "contractID:groupID:includeID:network");
  }
  return propertyIncludeActivationID{parts[0], parts[1], parts[2], parts[3]};
}

Result<propertyIncludeActivationData> populateFromResource(const ResourceData& d) {
  propertyIncludeActivationID id;
  id.includeID = AddPrefix(TRY(AsWritten(GetStringValue("include_id", d), "include_id", d)), "inc_");
  id.contractID = AddPrefix(TRY(AsWritten(GetStringValue("contract_id", d), "contract_id", d)), "ctr_");
  id.groupID = AddPrefix(TRY(AsWritten(GetStringValue("group_id", d), "group_id", d)), "grp_");
  Request request = TRY(GetRecord<Request>(d));
  id.network = request.Network;
  request.IncludeID = id.includeID;
  request.ComplianceRecord = ComplianceRecordOf(d.Get("compliance_record"));
  return propertyIncludeActivationData{id, std::move(request)};
}

Status SetActivation(ResourceData& d, const propctl::GetIncludeActivationResponse& response) {
  const propctl::IncludeActivation& activation = response.Activation;
  const std::string validations = response.Validations ? TRY(Encode(*response.Validations)) : "";
  TRY(d.SetRecord(response));
  TRY(d.SetRecord(activation));
  return SetAttrs(d, {{"validations", validations}});
}

Status resourcePropertyIncludeActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading property include activation");
  const auto id = TRY(parsePropertyIncludeActivationResourceID(d.Id()));
  // While another version is pending, that one shows: the network is moving to it, and going back must be planned.
  const auto response = TRY(getCurrentIncludeActivationResponseInNetwork(ctx, Client(meta), id));
  if (response.Activation.ActivationType != propctl::kDeactivate) return SetActivation(d, response);
  ctx.Log().Info("include is deactivated, needs recreation");
  d.SetId("");
  return {};
}

// A read cannot bring these two back. Were the state to keep the earlier values, then once the activation has ended,
// every apply would be refused as an attempt to change them without a new version.
Status KeepWhatWasSent(ResourceData& d) {
  return SetAttrs(d, {{"auto_acknowledge_rule_warnings", d.Get("auto_acknowledge_rule_warnings")},
                      {"compliance_record", d.Get("compliance_record")}});
}

// Terraform taints a resource whose create fails with an ID, and would deactivate the include to try again. So there is
// no ID until the version is active, and from then on nothing fails.
Status resourcePropertyIncludeActivationUpsert(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto data = TRY(populateFromResource(d));
  // Before the reads, so that a refusal costs no request.
  TRY(NamingRefusedComplianceRecord(d, data.id.network, Client(meta).CheckActivateInclude(data.request)));
  Progress progress = Progress::kNone;
  Status outcome = ActivateIncludeVersion(ctx, Client(meta), data, progress);
  if (progress == Progress::kUnderWay) TRY(KeepWhatWasSent(d));
  if (progress != Progress::kDone) return outcome;
  d.SetId(fmt::format("{}:{}:{}:{}", data.id.contractID, data.id.groupID, data.id.includeID, data.id.network));
  if (outcome.ok()) outcome = resourcePropertyIncludeActivationRead(ctx, d, meta);
  if (!outcome.ok()) d.Warn("The include was activated, but the check afterwards failed", outcome.error().Text());
  return {};
}

Status resourcePropertyIncludeActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Create property include activation");
  return resourcePropertyIncludeActivationUpsert(ctx, d, meta);
}

// What goes out only with an activation. A compliance record given where the state has none, as after an import, is
// taken for the deactivation: without one, an include could not be deactivated on production.
bool IsChangedWithoutAVersion(const ResourceView& d) {
  const bool record_changed = d.HasChange("compliance_record") && !d.GetChange("compliance_record").old_value.IsZero();
  return (record_changed || d.HasChanges({"notify_emails", "auto_acknowledge_rule_warnings"})) &&
         !d.HasChange("version");
}

constexpr char kChangedWithoutAVersion[] =
    "attributes such as 'notify_emails', 'auto_acknowledge_rule_warnings', 'compliance_record' cannot be updated "
    "after resource creation without 'version' attribute modification";
constexpr char kWithAVersion[] =
    "Configure these as the state holds them, or change `version` too: the activation of another version sends them "
    "all.";

// Warned of, so that a destroy, a replacement or an import, which Terraform plans against this configuration, goes
// on; the update refuses it. What is not yet known is checked once it is; a replacement activates anew, and takes
// them all.
Status warnOfChangesWithoutAVersion(const Context&, ResourceDiff& d, const Meta&) {
  if (MakesObject(d)) return {};
  for (const char* key : {"version", "notify_emails", "auto_acknowledge_rule_warnings", "compliance_record"}) {
    if (!d.IsKnown(key)) return {};
  }
  if (IsChangedWithoutAVersion(d)) WarnOfRefusal(d, kChangedWithoutAVersion, kWithAVersion);
  return {};
}

// What the client will refuse of the activation's request, told at plan wherever an activation may go out: the values
// that the rows carry into it, and the compliance record. The create and the update refuse them before any request.
Status warnOfRefusedActivation(const Context&, ResourceDiff& d, const Meta&) {
  if (!MakesObject(d) && !d.HasChange("version")) return {};
  WarnOfFindings(d, typeid(Request), Validate(d.Record<Request>()));
  WarnOfRefusedComplianceRecord(d, d.IsKnown("network") ? d.String("network") : "");
  return {};
}

Status resourcePropertyIncludeActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating property include activation");
  if (IsChangedWithoutAVersion(d)) return Failure(kChangedWithoutAVersion, kWithAVersion);  // Before any request.
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  return resourcePropertyIncludeActivationUpsert(ctx, d, meta);
}

Status resourcePropertyIncludeActivationDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deactivating property include");
  const auto data = TRY(populateFromResource(d));
  TRY(Client(meta).CheckDeactivateInclude(data.request));
  Progress progress = Progress::kNone;
  Status outcome = DeactivateIncludeVersion(ctx, Client(meta), data, progress);
  if (progress != Progress::kDone) return outcome;
  if (!outcome.ok()) d.Warn("The include was deactivated, but the check afterwards failed", outcome.error().Text());
  return {};
}

Status resourcePropertyIncludeActivationImport(const Context& ctx, ResourceData& d, const Meta& /*meta*/) {
  ctx.Log().Debug("Importing property include activation");
  const auto id = TRY(parsePropertyIncludeActivationResourceID(d.Id()));
  TRY(d.SetRecord(id));
  return SetAttrs(d, {{"auto_acknowledge_rule_warnings", false}});
}

// A pending activation is awaited by an update, whatever the configuration says.
Status planUpdateWhilePending(const Context&, ResourceDiff& diff, const Meta&) {
  const std::string status = diff.String("status");
  if (diff.Id().empty() || status.empty() || !IsIncludeActivationPending(status)) return {};
  return diff.SetNewComputed("status");
}

Resource resourcePropertyIncludeActivation() {
  return {
      .schema = Schema(),
      .create = resourcePropertyIncludeActivationCreate,
      .read = resourcePropertyIncludeActivationRead,
      .update = resourcePropertyIncludeActivationUpdate,
      .remove = resourcePropertyIncludeActivationDelete,
      .import = resourcePropertyIncludeActivationImport,
      .customize_diff = Sequence({warnOfChangesWithoutAVersion, warnOfRefusedActivation, planUpdateWhilePending}),
      .timeouts = {.fallback = readTimeoutFromEnvOrDefault("ORBISK_ACTIVATION_TIMEOUT", 30min)},
      .upgraders = {MigrateToExplicit},
      .description =
          "One include version kept active on the staging or the production network: a create or a change "
          "of version activates it, unless it is active already, and a destroy deactivates it.",
      .log = {kLogTag, "resourcePropertyIncludeActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPropertyIncludeActivationResource() {
  return plugin::Build(resourcePropertyIncludeActivation);
}

}  // namespace orbisk::property_provider
