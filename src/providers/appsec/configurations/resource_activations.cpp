// orbisk_appsec_activations: one version of a configuration live on staging or production. The ID is the activation
// of the latest request that the resource made; an update never changes an activation but makes another.
//
// A request that the platform has accepted is never sent again. So the ID is stored only once the activation has
// ended (a stored ID would taint the resource after a time-out, and the next apply would deactivate it), and before
// sending, each callback looks in the configuration's history for the activation that an earlier, interrupted run
// started: one under way is waited for, one that ended with that version live is taken as it is.
#include <algorithm>
#include <span>

#include "apiclient/appsec/activation.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/activation_retry.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/configurations/resource_activations.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;
using appsec::ActivationStatus;
using Current = appsec::GetActivationsResponse;      // A read writes its status.
using Asking = appsec::GetActivationHistoryRequest;  // An import writes its configuration,
using Imported = appsec::Activation;                 // and the entry of the history that it finds.

// An entry without addresses gives an empty list.
tf::Value EmailsOf(const Imported& entry) {
  return tf::Value(entry.NotificationEmails.value_or(std::vector<std::string>()));
}

constexpr Duration kPollInterval = std::chrono::seconds(60);
constexpr Duration kFirstRetryWait = std::chrono::seconds(10);
constexpr Duration kLongestRetryWait = std::chrono::minutes(5);
constexpr int kPollRetries = 5;  // Retryable failures in a row that a wait for an activation tolerates.

using Statuses = std::span<const std::string_view>;
constexpr std::string_view kActivated[] = {"ACTIVATED", "ABORTED", "FAILED"};
constexpr std::string_view kDeactivated[] = {"DEACTIVATED", "ABORTED", "FAILED"};

bool IsFinal(std::string_view status, Statuses final) { return std::ranges::find(final, status) != final.end(); }

// What the configuration asks for.
struct Wanted {
  int config_id = 0;
  int version = 0;
  std::string network;
  std::string note;
  std::vector<std::string> emails;

  std::optional<std::vector<appsec::ActivationConfigVersion>> Configs() const {
    return std::vector<appsec::ActivationConfigVersion>{{.ConfigID = config_id, .ConfigVersion = version}};
  }
};

Result<Wanted> ReadWanted(const ResourceData& d, bool deactivation) {
  Wanted wanted;
  wanted.config_id = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)));
  wanted.version = static_cast<int>(TRY(AsWritten(GetIntValue("version", d), "version", d)));
  wanted.network = TRY(OrZero(GetStringValue("network", d)));
  wanted.note = TRY(OrZero(GetStringValue("note", d)));
  if (wanted.note.empty()) wanted.note = TRY(defaultActivationNote(deactivation));
  wanted.emails = TRY(OrZero(GetSetValue("notification_emails", d))).Strings();
  return wanted;
}

// Whether the platform has that version live on that network.
Result<bool> IsLive(const Context& ctx, const Meta& meta, const Wanted& wanted) {
  const ActiveVersions active = TRY(getActiveConfigVersions(ctx, wanted.config_id, meta));
  return (EqualFold(wanted.network, "PRODUCTION") ? active.production : active.staging) == wanted.version;
}

enum class Adopt {
  kUnderWayOrLive,  // An activation under way, or one that ended with the version live.
  kUnderWayOnly,    // An activation under way, unless it is the one in state.
};

// The latest request for this version and network, if it can be taken in place of a new one.
Result<std::optional<ActivationStatus>> FindStarted(const Context& ctx, const Meta& meta, const Wanted& wanted,
                                                    std::string_view action, Adopt adopt, int in_state = 0) {
  const auto history = TRY(Client(meta).GetActivationHistory(ctx, {.ConfigID = wanted.config_id}));
  const appsec::Activation* entry = nullptr;  // The latest, whatever the order of the list.
  for (const appsec::Activation& candidate : history.ActivationHistory) {
    if (candidate.Version != wanted.version || !EqualFold(candidate.Network, wanted.network)) continue;
    if (!entry || candidate.ActivationID > entry->ActivationID) entry = &candidate;
  }
  if (!entry) return std::nullopt;
  if (adopt == Adopt::kUnderWayOnly && entry->ActivationID == in_state) return std::nullopt;
  ActivationStatus found = TRY(Client(meta).GetActivations(ctx, {.ActivationID = entry->ActivationID}));
  if (found.Action != action) return std::nullopt;
  const Statuses final = action == "ACTIVATE" ? Statuses(kActivated) : Statuses(kDeactivated);
  if (!IsFinal(found.Status, final)) {
    ctx.Log().Debug("waiting for activation {}, which an earlier run started", found.ActivationID);
    return found;
  }
  const std::string_view done = action == "ACTIVATE" ? "ACTIVATED" : "DEACTIVATED";
  if (adopt == Adopt::kUnderWayOnly || found.Status != done) return std::nullopt;
  if (TRY(IsLive(ctx, meta, wanted)) != (action == "ACTIVATE")) return std::nullopt;
  ctx.Log().Debug("taking activation {}, which an earlier run made", found.ActivationID);
  return found;
}

// Until the activation's status is final. Retryable failures of the reads are tolerated up to a point.
Result<std::string> pollActivation(const Context& ctx, const Meta& meta, std::string status, int activation_id,
                                   Statuses final, bool tolerant) {
  int retries = 0;
  const auto refresh = [&]() -> Result<std::string> {
    auto read = Client(meta).GetActivations(ctx, {.ActivationID = activation_id});
    if (read.ok()) {
      status = read->Status;
      retries = 0;
      return status;
    }
    if (!tolerant) return read.error();
    if (!read.As<appsec::Problem>()) return Errorf("error has unexpected type: {}", read.error());
    if (!isCreateActivationErrorRetryable<appsec::Problem>(read.error())) return read.error();
    if (++retries > kPollRetries) return Errorf("reached max number of 5xx retries: {}", retries);
    return status;
  };
  const Result<std::string> ended = WaitFor(ctx, {.target = std::vector<std::string_view>(final.begin(), final.end()),
                                                  .interval = kPollInterval,
                                                  .known = status,
                                                  .refresh = refresh});
  if (!ended.ok() && ended.As<WaitEnded>()->Interrupted()) {
    return Errorf("activation context terminated: {}", ctx.Err().error());
  }
  return ended;
}

// Until the activation has ended; an activation that ended otherwise than wanted is a failure.
Status AwaitEnd(const Context& ctx, const Meta& meta, const ActivationStatus& started, std::string_view done,
                bool tolerant) {
  const Statuses final = done == "ACTIVATED" ? Statuses(kActivated) : Statuses(kDeactivated);
  const std::string status = TRY(pollActivation(ctx, meta, started.Status, started.ActivationID, final, tolerant));
  if (status != done) return Errorf("activation {} ended with status {}", started.ActivationID, status);
  return {};
}

// Sends the request, again while the platform refuses it for a passing reason, unless the history shows that an
// earlier attempt got through after all.
Result<ActivationStatus> createActivation(const Context& ctx, const Meta& meta, const Wanted& wanted,
                                          const std::function<Result<std::optional<ActivationStatus>>()>& started) {
  const appsec::CreateActivationsRequest request = {.Action = "ACTIVATE",
                                                    .Network = wanted.network,
                                                    .Note = wanted.note,
                                                    .NotificationEmails = wanted.emails,
                                                    .ActivationConfigs = wanted.Configs()};
  const std::string_view failure = "create activation failed";
  ActivationStatus activation;
  const Status sent =
      Retry(ctx,
            {.first = kFirstRetryWait,
             .longest = kLongestRetryWait,
             .retry_if = isCreateActivationErrorRetryable<appsec::Problem>},
            [&]() -> Status {
              if (auto earlier = TRY(started())) {
                activation = *std::move(earlier);
                return {};
              }
              ctx.Log().Debug("creating activation");
              auto created = Client(meta).CreateActivations(ctx, request, true);
              if (created.ok()) {
                activation = *std::move(created);
                return {};
              }
              if (const auto* accepted = created.As<appsec::ActivationStarted>()) {
                // Taken all the same: it is read again while it is waited for, never sent again.
                ctx.Log().Debug("reading activation {} again: {}", accepted->Accepted.ActivationID, created.error());
                activation = accepted->Accepted;
                activation.Status.clear();
                return {};
              }
              ctx.Log().Debug("{}: retrying: {}", failure, created.error());
              return created.error();
            });
  if (const auto* interrupted = sent.As<RetryInterrupted>()) {
    return Errorf("activation context terminated: {}", interrupted->reason);
  }
  if (!sent.ok()) return Errorf("{}: {}", failure, sent.error());
  return activation;
}

Status resourceActivationsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceActivationsRead");
  const int id = TRY(ParseNumber(d.Id(), "configID"));
  const auto activation = Client(meta).GetActivations(ctx, {.ActivationID = id});
  if (!activation.ok()) {
    ctx.Log().Error("calling 'getActivations': {}", activation.error());
    return activation.error();
  }
  const std::string network = TRY(OrZero(GetStringValue("network", d)));
  if (activation->Action == "ACTIVATE" && activation->Status == "DEACTIVATED" && activation->Network == network) {
    d.SetId("");
    return {};
  }
  return d.SetRecord(*activation);
}

// Activates and waits; the ID and status are written only once the version is live.
Status Activate(const Context& ctx, ResourceData& d, const Meta& meta, Adopt adopt) {
  const Wanted wanted = TRY(ReadWanted(d, false));
  const int in_state = d.Id().empty() ? 0 : TRY(ParseNumber(d.Id(), "configID"));
  const ActivationStatus started = TRY(
      createActivation(ctx, meta, wanted, [&] { return FindStarted(ctx, meta, wanted, "ACTIVATE", adopt, in_state); }));
  TRY(AwaitEnd(ctx, meta, started, "ACTIVATED", true));
  d.SetId(std::to_string(started.ActivationID));
  return resourceActivationsRead(ctx, d, meta);
}

Status resourceActivationsCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceActivationsCreate");
  return Activate(ctx, d, meta, Adopt::kUnderWayOrLive);
}

// A failure keeps the prior activation in state, so that the change is planned again.
Status resourceActivationsUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceActivationsUpdate");
  d.MarkPartial();
  // New addresses alone ask for a new activation of what is live; a plan that was only waiting for a value to be
  // known may find nothing changed at all.
  const bool emails_alone = d.HasChange("notification_emails") && !d.HasChanges({"version", "network"});
  return Activate(ctx, d, meta, emails_alone ? Adopt::kUnderWayOnly : Adopt::kUnderWayOrLive);
}

Status resourceActivationsDelete(const Context& call, ResourceData& d, const Meta& meta) {
  // INTENDED: a deactivation logs under the name of a removal.
  const Context ctx = meta.WithLog(call, kLogTag, "resourceActivationsRemove");
  ctx.Log().Debug("in resourceActivationsDelete");
  const int id = TRY(ParseNumber(d.Id(), "configID"));
  const Wanted wanted = TRY(ReadWanted(d, true));
  std::optional<ActivationStatus> started = TRY(FindStarted(ctx, meta, wanted, "DEACTIVATE", Adopt::kUnderWayOrLive));
  if (!started) {
    auto removed = Client(meta).RemoveActivations(ctx, {.ActivationID = id,
                                                        .Action = "DEACTIVATE",
                                                        .Network = wanted.network,
                                                        .Note = wanted.note,
                                                        .NotificationEmails = wanted.emails,
                                                        .ActivationConfigs = wanted.Configs()});
    if (!removed.ok()) {
      ctx.Log().Error("calling 'removeActivations': {}", removed.error());
      return removed.error();
    }
    started = *std::move(removed);
    started->Status.clear();  // Read at once, as the platform has it now.
  }
  return AwaitEnd(ctx, meta, *started, "DEACTIVATED", false);
}

Status resourceImporter(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in appsec_activation resource's resourceImporter");
  const std::vector<std::string> parts = TRY(splitID(d.Id(), 3, "configID:version:network"));
  const int config_id = TRY(ParseNumber(parts[0], "configID:version:network"));
  const int version = TRY(ParseNumber(parts[1], "configID:version:network"));
  const std::string& network = parts[2];
  if (network != "STAGING" && network != "PRODUCTION") {
    return Errorf("bad network value {}; must be either STAGING or PRODUCTION", network);
  }
  const Asking asking{.ConfigID = config_id};
  const auto history = TRY(Client(meta).GetActivationHistory(ctx, asking));
  for (const appsec::Activation& entry : history.ActivationHistory) {
    if (entry.Version != version || entry.Network != network) continue;
    d.SetId(std::to_string(entry.ActivationID));
    TRY(d.SetRecord(asking));
    return d.SetRecord(entry);
  }
  return Errorf("no activation found for configId {}, version {}, network {}", config_id, version, network);
}

Resource resourceActivations() {
  return {
      .schema =
          {
              {"config_id", Int()
                                .Required()
                                .RefusesBlank()
                                .Validate(FitsAnID)
                                .Field(&Asking::ConfigID, Only::kToState)
                                .Description("Unique identifier of the security configuration to be activated")},
              {"version", Int()
                              .Required()
                              .RefusesBlank()
                              .Validate(FitsAnID)
                              .Field(&Imported::Version, Only::kToState)
                              .Description("Version of the security configuration to be activated")},
              {"network",
               String()
                   .Optional()
                   .Default("STAGING")
                   .Field(&Imported::Network, Only::kToState)
                   .Description("Network on which to activate the configuration version (STAGING or PRODUCTION)")},
              {"note",
               String()
                   .Optional()
                   .Suppress(suppressNoteFieldForAppSecActivation)
                   .PageNote(
                       "A change of it alone plans nothing: a new note goes out only with a change of `config_id`, `version` or `network`.")
                   .Field(&Imported::Notes, Only::kToState)
                   .Description("Note describing the activation. Will use timestamp if omitted.")},
              {"notification_emails", SetOf(String()).Required().Field(EmailsOf).Description(
                                          "List of email addresses to be notified with the results of the activation")},
              {"status", String()
                             .Computed()
                             .Field<Current, std::string>(&Current::Status, Only::kToState)
                             .Description("The results of the activation")},
          },
      .create = resourceActivationsCreate,
      .read = resourceActivationsRead,
      .update = resourceActivationsUpdate,
      .remove = resourceActivationsDelete,
      .import = resourceImporter,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .timeouts = {.fallback = std::chrono::minutes(90)},
      .description =
          "One version of a security configuration kept active on the staging or the production network; a destroy deactivates it.",
      .log = {kLogTag, "resourceActivations"},
  };
}

}  // namespace

Result<std::string> defaultActivationNote(bool deactivation) {
  return fmt::format("{} request {}", deactivation ? "Deactivation" : "Activation",
                     FormatTime("Monday, 02-Jan-06 15:04:05 MST", WallTime()));
}

bool suppressNoteFieldForAppSecActivation(const Difference& difference) {
  if (difference.old_text == difference.new_text) return false;
  return !difference.data.HasChanges({"config_id", "version", "network"});
}

std::unique_ptr<const tf::ResourceType> NewActivationsResource() { return plugin::Build(resourceActivations); }

}  // namespace orbisk::appsec_provider
