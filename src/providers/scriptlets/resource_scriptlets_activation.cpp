// orbisk_scriptlets_activation: keeps one version of a script live on one network. The ID is "<script>:<network>".
//
// An activation that the platform has accepted is never asked for twice: a create or update whose wait is cut short
// stores nothing new, and the next apply finds that activation among the script's, waits for it and takes it over.
#include "apiclient/scriptlets/activation.h"
#include "apiclient/scriptlets/scriptlet.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/timeouts.h"
#include "core/validators.h"
#include "providers/scriptlets/activation_lookup.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

// A new note travels only with a new activation.
bool suppressNoteFieldForScriptletsActivation(const Difference& difference) {
  if (difference.old_text == difference.new_text) return true;
  return !difference.data.HasChanges({"version", "network"});
}

std::vector<std::string> NetworkNames() { return {Networks().begin(), Networks().end()}; }

// What a new activation sends.
using Sent = scriptlets::ActivateVersion;

// What an import ID names.
struct Imported {
  int64_t scriptlet_id = 0;
  std::string network;
};

Block resourceScriptletsActivationSchema() {
  const Block timeouts{
      {"default",
       String()
           .Optional()
           .Validate(ValidateDurationFormat)
           .Description(R"(How long creating, reading and updating may take: a duration such as "45m" or "1h30m"; )"
                        "30 minutes unless set")},
      {"delete",
       String()
           .Optional()
           .Validate(ValidateDurationFormat)
           .Description(
               R"(How long deleting, with its wait for the deactivation, may take: a duration such as "45m" or )"
               R"("1h30m"; 60 minutes unless set)")}};
  return {
      {"scriptlet_id",
       Int().Required().ForceNew().Field(&Imported::scriptlet_id, Only::kToState).Description(about::kScriptletID)},
      {"version", String()
                      .Required()
                      .Field(&scriptlets::Activation::Version)
                      .Field(&Sent::Version, {.way = Only::kToRecord, .present = true})
                      .Description("The script version to keep active")},
      {"network", String()
                      .Required()
                      .Validate(ValidateStringInSlice(NetworkNames()))
                      .Field(&Sent::Network, Only::kToRecord)
                      .Field(&Imported::network, Only::kToState)
                      .Description("The network on which the version is active: STAGING or PRODUCTION")},
      {"activation_id",
       Int().Computed().Field(&scriptlets::Activation::ActivationID).Description(about::kActivationID)},
      {"note",
       String()
           .Optional()
           .Suppress(suppressNoteFieldForScriptletsActivation)
           .PageNote(
               "A change of it alone plans nothing: a new note goes out only with a change of `version` or `network`, or with a change that replaces the object.")
           .Field(&scriptlets::Activation::Note)
           .Field(&Sent::Note, Only::kToRecord)
           .Description("A note sent with a new activation")},
      {"timeouts", ListOf(timeouts).Optional().MaxItems(1).Description("Enables to set timeout for processing")},
  };
}

struct ActivationAttrs {
  int scriptlet_id = 0;
  std::string version;
  std::string network;
};

Result<ActivationAttrs> GetAttrs(const ResourceData& d, bool with_version) {
  ActivationAttrs attrs;
  attrs.scriptlet_id = static_cast<int>(TRY(GetIntValue("scriptlet_id", d)));
  if (with_version) attrs.version = TRY(AsWritten(GetStringValue("version", d), "version", d));
  attrs.network = TRY(GetStringValue("network", d));
  return attrs;
}

std::string ActivationID(int scriptlet_id, std::string_view network) {
  return fmt::format("{}:{}", scriptlet_id, network);
}

Status resourceScriptletsActivationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading scriptlet activations");
  const ActivationAttrs attrs = TRY(GetAttrs(d, false));
  const auto current = TRY(getCurrentActivation(ctx, Client(meta), attrs.scriptlet_id, attrs.network, false)
                               .Wrap("{} read", ErrScriptletActivation.Text()));
  if (!current) {
    // The activation is gone from the platform.
    return Error(fmt::format("{} read: no version active on network '{}' for scriptlet with id={}",
                             ErrScriptletActivation.Text(), attrs.network, attrs.scriptlet_id),
                 {api::ErrNotFound});
  }
  return d.SetRecord(*current);
}

Status CheckVersionExists(const Context& ctx, const scriptlets::Client& client, const ActivationAttrs& attrs) {
  const auto versions =
      TRY(client.ListScriptletVersions(ctx, {attrs.scriptlet_id}).Wrap("{}", ErrScriptletActivation.Text()));
  for (const scriptlets::ScriptletVersion& version : versions.ScriptletVersions) {
    if (version.Version == attrs.version) return {};
  }
  return Errorf("{}: version '{}' is not valid for scriptlet with id={}", ErrScriptletActivation.Text(), attrs.version,
                attrs.scriptlet_id);
}

// The configured version, taken over where it is live or on its way, else activated and awaited.
Status upsertActivation(const Context& ctx, ResourceData& d, const Meta& meta) {
  const ActivationAttrs attrs = TRY(GetAttrs(d, true));
  const scriptlets::Client client = Client(meta);
  const std::string_view prefix = ErrScriptletActivation.Text();
  TRY(CheckVersionExists(ctx, client, attrs));
  const auto current =
      TRY(getCurrentActivation(ctx, client, attrs.scriptlet_id, attrs.network, true).Wrap("{}", prefix));
  if (!current || current->Version != attrs.version) {
    const auto started = TRY(client.ActivateVersion(ctx, {attrs.scriptlet_id, d.Record<Sent>()}).Wrap("{}", prefix));
    TRY(waitForScriptletActivation(ctx, client, attrs.scriptlet_id, started.ActivationID).Wrap("{}", prefix));
  }
  d.SetId(ActivationID(attrs.scriptlet_id, attrs.network));
  return resourceScriptletsActivationRead(ctx, d, meta);
}

Status resourceScriptletsActivationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Activating scriptlet");
  return upsertActivation(ctx, d, meta);
}

Status resourceScriptletsActivationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating scriptlet activation");
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  return upsertActivation(ctx, d, meta);
}

// A deadline forgets the resource, with the two warnings; any other failure keeps it.
Status AwaitDeactivation(const Context& ctx, ResourceData& d, const scriptlets::Client& client, int scriptlet_id,
                         int deactivation_id) {
  auto waited = waitForScriptletDeactivation(ctx, client, scriptlet_id, deactivation_id);
  if (waited.Is(ErrScriptletDeactivationTimeout)) {
    d.SetId("");
    d.Warn(fmt::format("{}: {}", ErrScriptletDeactivation.Text(), ErrScriptletDeactivationTimeout.Text()));
    d.Warn("Resource has been removed from the state, but deactivation is still ongoing on the server");
    return {};
  }
  TRY(std::move(waited).Wrap("{}", ErrScriptletDeactivation.Text()));
  d.SetId("");
  return {};
}

// The platform says the version is on its way out already: the newest deactivation of it is the one to await.
Result<int> DeactivationUnderWay(const Context& ctx, const scriptlets::Client& client, const ActivationAttrs& attrs) {
  const auto deactivations =
      TRY(getDeactivationsByVersionAndNetwork(ctx, client, attrs.scriptlet_id, attrs.version, attrs.network)
              .Wrap("{}", ErrScriptletDeactivation.Text()));
  if (deactivations.empty()) {
    return Errorf("{}: version '{}' is being deactivated on network '{}', but no deactivation of it was found",
                  ErrScriptletDeactivation.Text(), attrs.version, attrs.network);
  }
  return deactivations.front().DeactivationID;
}

Status resourceScriptletsActivationDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deactivating scriptlet");
  const ActivationAttrs attrs = TRY(GetAttrs(d, true));
  const scriptlets::Client client = Client(meta);
  const auto started =
      client.DeactivateVersion(ctx, {attrs.scriptlet_id, {attrs.network, d.String("note"), attrs.version}});
  if (started.ok()) return AwaitDeactivation(ctx, d, client, attrs.scriptlet_id, started->DeactivationID);
  if (started.Is(scriptlets::ErrVersionAlreadyDeactivated)) {
    ctx.Log().Info(
        "Version '{}' has already been deactivated on network '{}' for scriptlet with id={}. Removing from "
        "state",
        attrs.version, attrs.network, attrs.scriptlet_id);
    d.SetId("");
    return {};
  }
  if (!started.Is(scriptlets::ErrVersionBeingDeactivated)) {
    return Errorf("{}: {}", ErrScriptletDeactivation.Text(), started.error());
  }
  return AwaitDeactivation(ctx, d, client, attrs.scriptlet_id, TRY(DeactivationUnderWay(ctx, client, attrs)));
}

Status resourceScriptletsActivationImport(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Importing scriptlet");
  const std::string id = d.Id();
  const std::string_view prefix = ErrScriptletActivation.Text();
  const std::vector<std::string> parts = Split(id, ":");
  if (parts.size() != 2) {
    return Errorf(
        "{} import: invalid import id '{}' - colon-separated list of scriptlet ID and network has to be "
        "supplied",
        prefix, id);
  }
  const Result<int64_t> scriptlet_id = ParseInt(parts[0]);
  if (!scriptlet_id.ok()) return Errorf("{} import: scriptlet id must be an integer, got '{}'", prefix, parts[0]);
  if (std::ranges::find(Networks(), parts[1]) == Networks().end()) {
    return Errorf("{} import: network must be 'STAGING' or 'PRODUCTION', got '{}'", prefix, parts[1]);
  }
  return d.SetRecord(Imported{.scriptlet_id = *scriptlet_id, .network = parts[1]});
}

// A script made in the same apply is not known yet, and is taken on trust.
Status checkScriptletExistsOnDiff(const Context& ctx, ResourceDiff& diff, const Meta& meta) {
  ctx.Log().Debug("Reading scriptlet activations");
  if (!diff.HasChange("scriptlet_id") || !diff.IsKnown("scriptlet_id")) return {};
  const auto scriptlets = TRY(Client(meta).ListScriptletsID(ctx, {}).Wrap("{}", ErrScriptletActivation));
  const int64_t id = TRY(GetIntValue("scriptlet_id", diff));
  for (const scriptlets::ScriptletID& scriptlet : scriptlets.Scriptlets) {
    if (scriptlet.ScriptletID == id) return {};
  }
  // A new activation stops every plan of the configuration; one that exists is replaced by the change, whose create
  // would be refused alike, and whose plan stops every destroy that plans it.
  const std::string refusal = fmt::format("{}: scriptlet with id={} was not found", ErrScriptletActivation, id);
  if (diff.Id().empty()) {
    return Failure(refusal, WayOutOfNewObjectRefusal("Set `scriptlet_id` to the ID of a script that exists"));
  }
  const std::string keep = fmt::format(
      "Set `scriptlet_id` back to {}, or to the ID of another script that exists, to "
      "keep this activation",
      diff.GetChange("scriptlet_id").old_value.Int());
  return Failure(refusal, WayOutOfPlanRefusal(keep, "activation", PastRefusal::kDestroyOnly));
}

// What the activation's request will refuse, and a version that the apply reads as none given.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedRecord<Sent>(d);
  return {};
}

Resource resourceScriptletsActivation() {
  return {
      .schema = resourceScriptletsActivationSchema(),
      .create = resourceScriptletsActivationCreate,
      .read = resourceScriptletsActivationRead,
      .update = resourceScriptletsActivationUpdate,
      .remove = resourceScriptletsActivationDelete,
      .import = resourceScriptletsActivationImport,
      .customize_diff = All({warnOfRefusedValues, checkScriptletExistsOnDiff}),
      .timeouts = {.remove = 60min, .fallback = 30min},
      .upgraders = {MigrateToExplicit},
      .description = "Keep one version of an edge script active on the staging or the production network",
      .log = {kLogTag, "resourceScriptletsActivation"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewScriptletsActivationResource() {
  return plugin::Build(resourceScriptletsActivation);
}

}  // namespace orbisk::scriptlets_provider
