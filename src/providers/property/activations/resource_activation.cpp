// orbisk_property_activation: keeps one version of a property active on one network.
//
// A version is written to the state only once the platform reports it active. After any failure the state says what it
// said before, so the next apply comes here again, finds the activation that was sent, and goes on waiting for it.
#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/rule_tree.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "core/validators.h"
#include "providers/property/activations/activation_engine.h"
#include "providers/property/activations/compliance_record.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/network_alias.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Activation;
using propctl::kActivate;
using propctl::kDeactivate;

constexpr char kTimeoutDetail[] =
    "\nThe activation creation request has been started successfully, however the operation timeout was \n"
    "exceeded while waiting for the remote resource to update. You may retry the operation to continue \n"
    "to wait for the final status.\n";
constexpr char kCancelDetail[] =
    "\nThe activation creation request has been started successfully, however the a cancellation was received\n"
    "while waiting for the remote resource to update. You may retry the operation to continue to wait for \n"
    "the final status.\n";
constexpr char kTimeoutAdvice[] =
    "\nIt is recommended that the timeout for activation resources be set to greater than 90 minutes.\n"
    "See: https://developer.hashicorp.com/terraform/language/resources/syntax#operation-timeouts\n";

// Passes an outcome on, and tells the user how to carry on if it is an interruption.
template <class T>
Result<T> Advised(ResourceData& d, Result<T> outcome) {
  if (!outcome.Is(ErrActivationInterrupted)) return outcome;
  if (outcome.Is(ErrDeadlineExceeded)) {
    d.Warn("Timeout waiting for activation status", std::string(kTimeoutDetail) + kTimeoutAdvice);
  } else {
    d.Warn("Operation canceled while waiting for activation status", std::string(kCancelDetail) + kTimeoutAdvice);
  }
  return outcome;
}

std::string FindingsText(const tf::Value& blocks) {
  Json::Array findings;
  for (const tf::Value& block : blocks.Elements()) {
    Json& finding = findings.emplace_back();
    for (const auto& [name, value] : block.Members()) {
      finding.Set(name, value.IsWholeNumber() ? Json(value.Int()) : Json(value.String()));
    }
  }
  return Json(std::move(findings)).Dump({.indent = "\t"});
}

Status checkRuleTreeErrorsAndWarnings(const Context& ctx, ResourceData& d, const propctl::Response& tree) {
  if (!tree.Warnings.empty())
    ctx.Log().Warn("Property has rule warnings {}", FindingsText(flattenRuleProblems(tree.Warnings)));
  if (tree.Errors.empty()) return {};
  const tf::Value errors = flattenRuleProblems(tree.Errors);
  const std::string text = FindingsText(errors);
  d.MarkPartial();
  TRY(SetAttrs(d, {{"rule_errors", errors}}));
  ctx.Log().Error("Property has rule errors {}", text);
  return Errorf("activation cannot continue due to rule errors: {}", text);
}

// One create, update or delete, from the moment that its target is known.
class Change {
 public:
  Change(const Context& ctx, ResourceData& d, const propctl::Client& client, ActivationTarget target)
      : ctx_(ctx), d_(d), client_(client), target_(std::move(target)) {}

  Status Create() {
    TRY(CheckRecord(kActivate));
    TRY(CheckRules());
    watched_ = TRY(lookupActivation(ctx_, client_, target_, {kActivate, kDeactivate}));
    if (watched_ && watched_->ActivationType == kDeactivate) watched_.reset();
    if (TRY(Adoptable())) return Finish();
    ctx_.Log().Debug("creating activation");
    return Activate();
  }

  // A record given where the state has none, as after an import, is kept for the deactivation and what follows. An
  // activation that another run left pending is seen to its end first, so that what follows starts from what the
  // network then holds.
  Status Update() {
    TRY(CheckRecord(kActivate));
    if (const auto pending = TRY(lookupPendingOnNetwork(ctx_, client_, target_))) {
      if (pending->ActivationType == kActivate && target_.Matches(*pending)) TRY(KeepComplianceRecord());
      TRY(Advised(d_, awaitActivationEnd(ctx_, client_, target_, *pending)));
    }
    TRY(CheckRules());
    watched_ = TRY(lookupActivation(ctx_, client_, target_, {kActivate}));
    if (watched_ && IsOnItsWay(*watched_)) return Resume();
    if (!TRY(Adoptable())) return Activate();
    if (d_.HasChange("compliance_record") && !d_.GetChange("compliance_record").old_value.IsZero()) {
      return Error("cannot update activation attribute compliance_record after creation");
    }
    return Finish();
  }

  Status Delete() {
    TRY(CheckRecord(kDeactivate));
    watched_ = TRY(lookupActivation(ctx_, client_, target_, {kActivate, kDeactivate}));
    if (!watched_ || watched_->ActivationType != kDeactivate) watched_ = TRY(Read(TRY(Send(kDeactivate)))).Activation;
    return pollDeactivation(ctx_, client_, target_.property_id, *watched_);
  }

 private:
  Status CheckRules() {
    const auto tree = TRY(client_.GetRuleTree(
        ctx_, {.PropertyID = target_.property_id, .PropertyVersion = target_.version, .ValidateRules = true}));
    return checkRuleTreeErrorsAndWarnings(ctx_, d_, tree.Response);
  }

  // Whether the activation found is under way or in force, so that waiting for it does. The platform goes on listing
  // the activation of a version as active after another version has taken its place.
  Result<bool> Adoptable() {
    if (!watched_) return false;
    if (IsOnItsWay(*watched_)) return true;
    return TRY(resolveVersionStatus(ctx_, client_, target_)) != "DEACTIVATED";
  }

  Result<propctl::CreateActivationRequest> RequestOf(const char* type) const {
    Activation activation = TRY(GetRecord<Activation>(d_));
    activation.ActivationType = type;
    activation.PropertyVersion = target_.version;
    activation.Network = target_.network;
    activation.ComplianceRecord = ComplianceRecordOf(d_.Get("compliance_record"));
    return propctl::CreateActivationRequest{.PropertyID = target_.property_id, .Activation = activation};
  }

  // What needs no read is checked before the first, so that a refusal costs no request. It fails as the send would.
  Status CheckRecord(const char* type) const {
    const Status checked = client_.CheckCreateActivation(TRY(RequestOf(type))).Wrap("{}", SendingFailed(type));
    return NamingRefusedComplianceRecord(d_, target_.network, checked);
  }

  Result<std::string> Send(const char* type) {
    return Advised(d_, createActivation(ctx_, client_, TRY(RequestOf(type))));
  }

  Result<propctl::GetActivationResponse> Read(const std::string& id) const {
    auto response = client_.GetActivation(ctx_, {.PropertyID = target_.property_id, .ActivationID = id});
    return response.ok() ? response : OrInterruption(ctx_, response.error());
  }

  // The record has gone out for good. Were the state to keep the earlier one after an interruption, then once the
  // activation has ended, every apply would be refused as an attempt to change it.
  Status KeepComplianceRecord() { return SetAttrs(d_, {{"compliance_record", d_.Get("compliance_record")}}); }

  Status Resume() {
    TRY(KeepComplianceRecord());
    return Finish();
  }

  Status Activate() {
    const std::string id = TRY(Send(kActivate));
    TRY(KeepComplianceRecord());
    const auto sent = TRY(Advised(d_, Read(id)));
    watched_ = sent.Activation;
    TRY(Finish());
    return setErrorsAndWarnings(d_, sent.Response);
  }

  Status Finish() {
    const Status outcome = Advised(d_, pollActivation(ctx_, client_, target_.property_id, *watched_));
    if (HasFailed(*watched_)) d_.MarkPartial();
    TRY(outcome);
    d_.SetId(target_.property_id + ":" + target_.network);
    return SetAttrs(d_, {{"status", watched_->Status}, {"activation_id", watched_->ActivationID}});
  }

  const Context& ctx_;
  ResourceData& d_;
  const propctl::Client& client_;
  const ActivationTarget target_;
  std::optional<Activation> watched_;
};

Status Run(const Context& ctx, ResourceData& d, const Meta& meta, Status (Change::*operation)()) {
  const propctl::Client client = Client(meta);
  return (Change(ctx, d, client, TRY(resolveTarget(ctx, d, client))).*operation)();
}

Status resourcePropertyActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("{} call", __func__);
  if (const auto left = ctx.Remaining())
    ctx.Log().Debug("activation create with deadline in {}", FormatDuration(*left));
  return Run(ctx, d, meta, &Change::Create);
}

// Stores whichever version is active, so that one activated by other means shows in the plan. While another version is
// pending, that one shows, with its status: the network is moving to it, and going back must be planned.
Status resourcePropertyActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("{} call", __func__);
  const std::string property_id = TRY(resolvePropertyID(d));
  const std::string network = TRY(networkAlias(d));
  const auto listed =
      TRY(Client(meta).GetActivations(ctx, {.PropertyID = property_id}).Wrap("failed to get activations for property"));
  const auto active = findLatestActive(listed.Activations.Items, network);
  const auto pending = findPendingActivation(listed.Activations.Items, network);
  const bool moving = pending && (!active.ok() || active->PropertyVersion != pending->PropertyVersion);
  if (!active.ok() && !moving) {
    d.SetId("");
    return {};
  }
  TRY(d.SetRecord(ActivationTarget{.property_id = property_id, .network = network}));
  TRY(setErrorsAndWarnings(d, listed.Response));
  return setActivation(d, moving ? *pending : *active);
}

// A pending activation is awaited by an update, whatever the configuration says.
Status planUpdateWhilePending(const Context&, ResourceDiff& diff, const Meta&) {
  if (diff.Id().empty() || !IsOnItsWay({.Status = diff.String("status")})) return {};
  return diff.SetNewComputed("status");
}

// What is active on a network, or for a property, that the resource leaves stays active.
Status resourcePropertyActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("{} call", __func__);
  if (d.HasChangeExcept({"timeouts"})) return Run(ctx, d, meta, &Change::Update);
  ctx.Log().Debug("Only timeouts were updated, skipping");
  return {};
}

Status resourcePropertyActivationDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("{} call", __func__);
  return Run(ctx, d, meta, &Change::Delete);
}

Status resourcePropertyActivationImport(const Context& ctx, ResourceData& d, const Meta& /*meta*/) {
  ctx.Log().Debug("Importing property activation");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() != 2) {
    return MalformedID(Errorf("invalid property activation identifier: {}", d.Id()), "propertyID:network");
  }
  TRY(d.SetRecord(ActivationTarget{.property_id = parts[0], .network = parts[1]}));
  return SetAttrs(d, {{"auto_acknowledge_rule_warnings", false}});
}

// A note only travels with an activation.
bool suppressNoteFieldForPropertyActivation(const Difference& note) {
  return !note.data.HasChanges({"property_id", "version", "network"});
}

// So do the addresses to notify. The platform keeps those of the activation in force, and reading it brings them back:
// were a change of them alone planned, it would be planned again after every apply, and never reach the platform.
bool suppressContactAlone(const Difference& contact) { return suppressNoteFieldForPropertyActivation(contact); }

// A text that names no network is left for the apply to refuse.
std::string LongNetworkName(std::string_view network) { return NetworkAlias(network).ValueOr(std::string(network)); }

// What the client will refuse of the compliance record, told at plan wherever an activation may take it; the create and
// the update refuse it before they send the activation.
Status warnOfRefusedComplianceRecord(const Context&, ResourceDiff& diff, const Meta&) {
  if (!MakesObject(diff) && !diff.HasChanges({"property_id", "version", "network"})) return {};
  WarnOfRefusedComplianceRecord(diff, diff.IsKnown("network") ? LongNetworkName(diff.String("network")) : "");
  // The request needs addresses to notify; the apply reads none that the set does not hold.
  if (const tf::Value& contact = diff.GetRawConfig()["contact"]; contact.IsWhollyKnown() && contact.IsZero()) {
    WarnOfRefusedValue(diff, "contact", "cannot be blank");
  }
  return {};
}

Block activationResourceSchema() {
  return Block{
      {"property_id", String()
                          .Required()
                          .RefusesBlank()
                          .StateFunc(addPrefixToState("prp_"))
                          .Field(&ActivationTarget::property_id, Only::kToState)
                          .Description(about::kPropertyID)},
      {"version", Int()
                      .Required()
                      .Validate(IsNotBlank)
                      .Field(&Activation::PropertyVersion, Only::kToState)
                      .Description("The property version to activate")},
      {"network", String()
                      .Optional()
                      .Default(propctl::kStaging)
                      .StateFunc(LongNetworkName)
                      .Field(&ActivationTarget::network, Only::kToState)
                      .Description("The network to activate on: \"STAGING\" (the default) or \"PRODUCTION\"")},
      {"contact",
       SetOf(String())
           .Required()
           .Suppress(suppressContactAlone)
           .PageNote(
               "A change of the addresses alone plans nothing: they travel with the next activation, and only one that a change of `property_id`, `version` or `network` makes.")
           .Field(&Activation::NotifyEmails, {.present = true})
           .Description("Email addresses that hear of the activation's progress, such as [\"ops@example.com\"]")},
      {"note",
       String()
           .Optional()
           .Suppress(suppressNoteFieldForPropertyActivation)
           .PageNote(
               "A change of it alone plans nothing: a new note goes out only with a change of `property_id`, `version` or `network`.")
           .Field(&Activation::Note)
           .Description("assigns a log message to the activation request")},
      {"auto_acknowledge_rule_warnings",
       Bool()
           .Optional()
           .Default(false)
           .Field(&Activation::AcknowledgeAllWarnings, Only::kToRecord)
           .Description("Automatically acknowledge all rule warnings for activation to continue. Default is false")},
      {"compliance_record", ComplianceRecordAttribute()},
      // The ID and the status are the platform's, and never sent.
      {"activation_id", String()
                            .Optional()
                            .Computed()
                            .Field(&Activation::ActivationID, Only::kToState)
                            .Description(about::kActivationID)},
      {"status", String()
                     .Computed()
                     .Field(&Activation::Status, Only::kToState)
                     .Description("The activation's status on the network, such as \"ACTIVE\" or \"PENDING\"")},
      {"rule_errors", ListOf(ruleProblemResource())
                          .Optional()
                          .Computed()
                          .Description("The errors that the platform found in the version's rule tree")},
      {"timeouts", ExplicitTimeouts()},
  }
      .With(FindingsRows());
}

Resource resourcePropertyActivation() {
  return {
      .schema = activationResourceSchema(),
      .create = resourcePropertyActivationCreate,
      .read = resourcePropertyActivationRead,
      .update = resourcePropertyActivationUpdate,
      .remove = resourcePropertyActivationDelete,
      .import = resourcePropertyActivationImport,
      .customize_diff = Sequence({planUpdateWhilePending, warnOfRefusedComplianceRecord}),
      .timeouts = {.fallback = 90min},
      .upgraders = {MigrateToExplicit},
      .description =
          "One property version kept active on the staging or the production network: a create activates "
          "it, a change of version activates the new one, and a destroy deactivates it.",
      .log = {kLogTag, "resourcePropertyActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPropertyActivationResource() {
  return plugin::Build(resourcePropertyActivation);
}

}  // namespace orbisk::property_provider
