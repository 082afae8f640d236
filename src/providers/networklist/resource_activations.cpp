// orbisk_networklist_activations. The ID is the latest activation's. Activation requests of the whole process go out
// one at a time; their status is then polled side by side until it reads "ACTIVATED".
#include <functional>
#include <mutex>
#include <optional>

#include "apiclient/networklist/activations.h"
#include "apiclient/networklist/lists.h"
#include "base/text.h"
#include "base/wait.h"
#include "core/activation_retry.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;

constinit std::mutex createActivationMutex;
constexpr Duration activationRetryFirstWait = 10s;
constexpr Duration activationRetryLongestWait = 300s;
constexpr Duration activationPollInterval = 60s;
constexpr int kMost5xxRetries = 5;

// Notes alone never make a new activation; they go out with the next one.
bool suppressNoteFieldForNetworkListActivation(const Difference& difference) {
  if (difference.old_text == difference.new_text) return true;
  return !difference.data.HasChange("network_list_id") && !difference.data.HasChange("network");
}

using Wanted = networklist::CreateActivationsRequest;
using Activation = networklist::CreateActivationsResponse;

Block Schema() {
  return {
      {"network_list_id", String()
                              .Required()
                              .ForceNew()
                              .Field(&Wanted::UniqueID, Only::kToRecord)
                              .Description("Unique identifier of the network list")},
      {"network", String()
                      .Optional()
                      .Default("STAGING")
                      .Field(&Wanted::Network, Only::kToRecord)
                      .Description("The Orbisk network on which the list is activated: STAGING or PRODUCTION")},
      {"notes",
       String()
           .Optional()
           .Default("Activation Comments")
           .Suppress(suppressNoteFieldForNetworkListActivation)
           .PageNote(
               "A change of them alone plans nothing: new notes go out only with a change of `network_list_id` or `network`.")
           .Field(&Wanted::Comments, Only::kToRecord)
           .Description("Descriptive text to accompany the activation")},
      {"notification_emails", SetOf(String())
                                  .Required()
                                  .Field(&Wanted::NotificationRecipients, Only::kToRecord)
                                  .Description("List of email addresses of Helmspire users who receive an email when "
                                               "activation of this list is complete")},
      {"sync_point", Int()
                         .Required()
                         .Field(&networklist::GetNetworkListResponse::SyncPoint, Only::kToState)
                         .Description("Identifies the sync point of the network list to be activated")},
      {"status", String()
                     .Computed()
                     .Field(&Activation::ActivationStatus, Only::kToState)
                     .Field(&networklist::GetActivationResponse::ActivationStatus, Only::kToState)
                     .Description("This network list's current activation status in the environment specified by the "
                                  "\"network\" attribute")},
  };
}

Error Terminated(const Error& reason) { return Errorf("activation context terminated: {}", reason); }

using Earlier = std::function<Result<std::optional<Activation>>()>;

// Sends the request, again while the platform refuses it for a passing reason, unless `earlier` finds the activation
// that a failed attempt, or an earlier run, started after all.
Result<Activation> createActivation(const Context& ctx, const networklist::Client& client,
                                    const networklist::CreateActivationsRequest& request, const Earlier& earlier) {
  const std::scoped_lock lock(createActivationMutex);
  Result<Activation> sent =
      SendOnce<Activation>(ctx,
                           {.first = activationRetryFirstWait,
                            .longest = activationRetryLongestWait,
                            .retry_if = isCreateActivationErrorRetryable<networklist::Problem>},
                           earlier, [&]() -> Result<Activation> {
                             ctx.Log().Debug("creating activation");
                             Result<Activation> answer = client.CreateActivations(ctx, request);
                             if (!answer.ok())
                               ctx.Log().Debug("create activation failed: retrying: {}", answer.error());
                             return answer;
                           });
  if (sent.ok()) return sent;
  if (const auto* interrupted = sent.error().As<RetryInterrupted>()) return Terminated(interrupted->reason);
  return Errorf("create activation failed: {}", sent.error());
}

// Polls until "ACTIVATED". Retryable failures may come five times in a row; the sixth ends the poll.
Status pollActivation(const Context& ctx, const networklist::Client& client, std::string status, int64_t id) {
  int failures = 0;
  const auto read = [&]() -> Result<std::string> {
    Result<networklist::GetActivationResponse> answer = client.GetActivation(ctx, {.ActivationID = id});
    if (answer.ok()) {
      status = answer->ActivationStatus;
      failures = 0;
      return status;
    }
    if (!answer.error().As<networklist::Problem>()) {
      return Errorf("error has unexpected type: {}", answer.error().Text());
    }
    if (!isCreateActivationErrorRetryable<networklist::Problem>(answer.error())) return answer.error();
    if (++failures > kMost5xxRetries) return Errorf("reached max number of 5xx retries: {}", failures);
    return status;
  };
  const Result<std::string> ended = WaitFor(ctx, {.target = {"ACTIVATED"},
                                                  .interval = activationPollInterval,
                                                  .wait_first = true,
                                                  .known = status,
                                                  .refresh = read});
  if (!ended.ok() && ended.As<WaitEnded>()->Interrupted()) return Terminated(ctx.Err().error());
  return ended.status();
}

// The activation of this sync point that the platform has taken already, as after a wait that was cut short or an
// answer that failed although the platform had acted: it is waited for or adopted, and never sent again. The one in
// state is no such activation, since an update asks for a new one. A list never activated on the network may have no
// status there: that is nothing to take.
Result<std::optional<Activation>> Accepted(const Context& ctx, const networklist::Client& client, const Wanted& wanted,
                                           int64_t sync_point, std::string_view in_state) {
  Result<Activation> looked = client.GetActivations(ctx, {.UniqueID = wanted.UniqueID, .Network = wanted.Network});
  if (!looked.ok() && looked.error().Is(api::ErrNotFound)) return std::nullopt;
  const Activation status = TRY(std::move(looked));
  const bool under_way = status.ActivationStatus == "ACTIVATED" || status.ActivationStatus == "PENDING_ACTIVATION";
  if (status.ActivationID == 0 || !under_way || status.SyncPoint != sync_point ||
      std::to_string(status.ActivationID) == in_state) {
    return std::nullopt;
  }
  ctx.Log().Debug("taking activation {}, which the platform has already", status.ActivationID);
  return status;
}

Status resourceActivationsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading resource activation");
  const int64_t id = TRY(ParseInt(d.Id()));
  const networklist::Client client = Client(meta);
  const auto activation = TRY(client.GetActivation(ctx, {.ActivationID = id}));
  TRY(d.SetRecord(activation));
  const auto list = TRY(client.GetNetworkList(ctx, {.UniqueID = activation.NetworkList.UniqueID}));
  TRY(d.SetRecord(list));
  d.SetId(std::to_string(id));
  return {};
}

// Create and update alike. A wait that the context ends stores no new ID: the next apply finds the activation.
Status Activate(const Context& ctx, ResourceData& d, const Meta& meta) {
  Wanted wanted = d.Record<Wanted>();
  wanted.Action = "ACTIVATE";
  const int64_t sync_point = d.Int("sync_point");
  const networklist::Client client = Client(meta);
  const std::string prior_id = d.Id();
  const Activation accepted =
      TRY(createActivation(ctx, client, wanted, [&] { return Accepted(ctx, client, wanted, sync_point, prior_id); }));
  d.SetId(std::to_string(accepted.ActivationID));
  TRY(d.SetRecord(accepted));
  const Status waited = [&]() -> Status {
    const auto activation = TRY(client.GetActivation(ctx, {.ActivationID = accepted.ActivationID}));
    return pollActivation(ctx, client, activation.ActivationStatus, activation.ActivationID);
  }();
  if (!waited.ok() && !ctx.Err().ok()) d.SetId(prior_id);
  TRY(waited);
  return resourceActivationsRead(ctx, d, meta);
}

Status resourceActivationsCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating resource activation");
  return Activate(ctx, d, meta);
}

Status resourceActivationsUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating resource activation");
  return Activate(ctx, d, meta);
}

Status resourceActivationsDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("removing activation from local state");
  d.Warn("removing activation resource (will be removed from local state only)");
  d.SetId("");
  return {};
}

Resource resourceActivations() {
  return {
      .schema = Schema(),
      .create = resourceActivationsCreate,
      .read = resourceActivationsRead,
      .update = resourceActivationsUpdate,
      .remove = resourceActivationsDelete,
      .description =
          "Activate a network list on the staging or the production network, and again on every change, such as a "
          "new `sync_point`; destroying this only forgets it, and the list stays active",
      .log = {kLogTag, "resourceActivations"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewActivationsResource() { return plugin::Build(resourceActivations); }

}  // namespace orbisk::networklist_provider
