// orbisk_flexrules_policy_activation: keeps one version of a policy active on one network, for a legacy policy on the
// associated properties. The ID is "<policy>:<network>", with "staging" or "prod" for legacy policies and "STAGING"
// or "PRODUCTION" for shared ones.
//
// An activation that the platform has accepted is never sent twice: the ID is stored only once the wait has ended, so
// a create whose wait is cut short stores nothing, and the next apply finds the activation under way and waits for it,
// or finds the version active and takes it as it is.
#include <optional>

#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/network.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/flexrules/activations/activation_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;

constexpr Duration kDefaultTimeout = 90min;

std::string statePolicyActivationNetwork(std::string_view value) {
  const std::string normal = StateNetwork(value);
  return normal == "production" ? "prod" : normal;
}

struct Inputs {
  int64_t policy_id = 0;
  std::string network;
  int64_t version = 0;
};

Result<Inputs> ReadInputs(const ResourceData& d, bool with_version = true) {
  Inputs in{.policy_id = TRY(AsWritten(GetIntValue("policy_id", d), "policy_id", d)),
            .network = TRY(AsWritten(GetStringValue("network", d), "network", d))};
  if (with_version) in.version = TRY(AsWritten(GetIntValue("version", d), "version", d));
  return in;
}

Status resourcePolicyActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto strategy = getActivationStrategy(d, meta);
  ctx.Log().Debug("Reading policy activations");
  const Inputs in = TRY(ReadInputs(d, false));
  auto values = strategy->ReadActivationFromServer(ctx, in.policy_id, in.network);
  if (!values.ok()) return Errorf("policy activation read: {}", values.error());
  if (!*values) {
    d.SetId("");
    return {};
  }
  return SetAttrs(d, **values);
}

Status Store(const Context& ctx, ResourceData& d, const Meta& meta, const std::string& id, bool is_shared) {
  d.SetId(id);
  if (const Status set = d.Set("is_shared", is_shared); !set.ok()) {
    return Errorf("was not able to set `is_shared` computed field: {}", set.error().Text());
  }
  return resourcePolicyActivationRead(ctx, d, meta);
}

// A pause of the re-send loop that the context ended.
Error RetryPauseEnded(const Error& context_end, const Error& last) {
  if (context_end.Is(ErrDeadlineExceeded)) {
    return Errorf("timeout waiting for retrying policy activation: last error: {}", last.Text());
  }
  return Errorf("operation canceled while waiting for retrying policy activation, last error: {}", last.Text());
}

// Sends the activation, again after a failure that the strategy calls passing, unless the platform shows that an
// earlier attempt got through after all. The pauses double from 15 seconds; one longer than 10 minutes ends it.
// INTENDED: each failure is judged only after its pause, so one that is not passing is reported 15 seconds late.
Status SendActivation(const Context& ctx, ActivationStrategy& strategy, const Inputs& in) {
  Duration delay = activationRetryInitialDelay;
  std::optional<Status> settled;  // How a failure judged after its pause ended the sending.
  const auto again = [&](const Error& failure) {
    ctx.Log().Debug("retrying policy activation after {} minutes",
                    std::chrono::duration_cast<std::chrono::minutes>(delay).count());
    if (delay > activationRetryMaxDelay || !strategy.ShouldRetryActivation(failure)) {
      settled = Errorf("{} create: {}", ErrPolicyActivation, failure.Text());
      return false;
    }
    delay *= 2;
    const Result<bool> under_way = strategy.IsActivationUnderWay(ctx, in.policy_id, in.version);
    if (under_way.ok() && !*under_way) return true;
    settled = under_way.status();
    return false;
  };
  const Status sent = Retry(ctx, {.first = activationRetryInitialDelay, .retry_if = again, .judge_after_pause = true},
                            [&] { return strategy.ActivateVersion(ctx, in.policy_id, in.version); });
  if (settled) return *settled;
  if (const auto* cut = sent.As<RetryInterrupted>()) return RetryPauseEnded(cut->reason, cut->last_failure);
  return sent;
}

Status resourcePolicyActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating policy activation");
  const Inputs in = TRY(ReadInputs(d));
  auto [strategy, is_shared] = TRY(discoverActivationStrategy(ctx, in.policy_id, meta));
  TRY(strategy->SetupFlexruleSpecificData(d, in.network));
  const ActivationDecision active = TRY(strategy->IsVersionAlreadyActive(ctx, in.policy_id, in.version));
  if (active.yes) return Store(ctx, d, meta, active.id, is_shared);
  if (!TRY(strategy->IsActivationUnderWay(ctx, in.policy_id, in.version))) TRY(SendActivation(ctx, *strategy, in));
  const auto id = strategy->WaitForActivation(ctx, in.policy_id, in.version);
  if (!id.ok()) return Errorf("{} create: {}", ErrPolicyActivation, id.error().Text());
  return Store(ctx, d, meta, *id, is_shared);
}

// The state keeps the prior version and properties, so that the change is planned again.
Error KeepPrior(ResourceData& d, const Error& failure, bool prefixed) {
  if (const Status restored = RestoreOldValues(d, {"version", "associated_properties"}); !restored.ok()) {
    d.Report(restored.error());
    return failure;
  }
  return prefixed ? Errorf("{} update: {}", ErrPolicyActivation, failure.Text()) : failure;
}

Status resourcePolicyActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto strategy = getActivationStrategy(d, meta);
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  const Inputs in = TRY(ReadInputs(d));
  TRY(strategy->SetupFlexruleSpecificData(d, in.network));
  const auto decision = strategy->IsReactivationNotNeeded(ctx, in.policy_id, in.version, d.HasChange("version"));
  if (!decision.ok()) return KeepPrior(d, decision.error(), false);
  if (decision->yes) {
    ctx.Log().Debug("This policy (ID={}, version={}) is already active.", in.policy_id, in.version);
    d.SetId(decision->id);
    return resourcePolicyActivationRead(ctx, d, meta);
  }
  const auto under_way = strategy->IsActivationUnderWay(ctx, in.policy_id, in.version);
  if (!under_way.ok()) return KeepPrior(d, under_way.error(), true);
  const Status sent = strategy->ReactivateVersion(ctx, in.policy_id, in.version, !*under_way);
  if (!sent.ok()) return KeepPrior(d, sent.error(), true);
  const auto id = strategy->WaitForActivation(ctx, in.policy_id, in.version);
  if (!id.ok()) return Errorf("{} update: {}", ErrPolicyActivation, id.error().Text());
  d.SetId(*id);
  return resourcePolicyActivationRead(ctx, d, meta);
}

Status resourcePolicyActivationDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting flexrules policy activation");
  const auto strategy = getActivationStrategy(d, meta);
  const Inputs in = TRY(ReadInputs(d));
  TRY(strategy->DeactivatePolicy(ctx, in.policy_id, in.version, in.network));
  ctx.Log().Debug("All properties have been removed from policy ID {}", in.policy_id);
  d.SetId("");
  return {};
}

Status resourcePolicyActivationImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Import Policy Activation");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() != 2) {
    return Errorf("import id should be of format: <policy_id>:<network>, for example: 1234:staging");
  }
  const int64_t policy_id = TRY(InForm(ParseInt(parts[0]), "<policy_id>:<network>"));
  const auto discovered = TRY(discoverActivationStrategy(ctx, policy_id, meta));
  const ImportedActivation imported = TRY(discovered.strategy->FetchValuesForImport(ctx, policy_id, parts[1]));
  TRY(SetAttrs(d, imported.attributes));
  d.SetId(imported.id);
  return {};
}

Block resourceFlexrulesPolicyActivationSchema() {
  return {
      {"policy_id",
       Int().Required().ForceNew().RefusesBlank().Description("ID of the Flexrules policy you want to activate")},
      {"network", String()
                      .Required()
                      .Validate(NetworkValidator())
                      .StateFunc(statePolicyActivationNetwork)
                      .Description("The network you want to activate the policy version on (options are Staging and "
                                   "Production)")},
      {"version", Int()
                      .Required()
                      .RefusesBlank(Attribute::BlankRefusedBy::kEveryUpdate)  // Any update but of the time-outs.
                      .Description("Flexrules policy version you want to activate")},
      {"associated_properties", SetOf(String()).Optional().MinItems(1).Description(
                                    "Set of property IDs to link to this Flexrules policy. It is required for "
                                    "non-shared policies")},
      {"is_shared", Bool().Computed().Description("Indicates if policy that is being activated is a shared policy")},
      {"status", String().Computed().Description("Activation status for this Flexrules policy")},
      {"timeouts", ExplicitTimeouts()},
  };
}

Resource resourceFlexrulesPolicyActivation() {
  return {
      .schema = resourceFlexrulesPolicyActivationSchema(),
      .create = resourcePolicyActivationCreate,
      .read = resourcePolicyActivationRead,
      .update = resourcePolicyActivationUpdate,
      .remove = resourcePolicyActivationDelete,
      .import = resourcePolicyActivationImport,
      .timeouts = {.fallback = kDefaultTimeout},
      .upgraders = {MigrateToExplicit},
      .description =
          "Manages the activation of one version of an edge-logic policy on a network, and keeps that "
          "version active there.",
      .log = {kLogTag, "resourcePolicyActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPolicyActivationResource() {
  return plugin::Build(resourceFlexrulesPolicyActivation);
}

}  // namespace orbisk::flexrules_provider
