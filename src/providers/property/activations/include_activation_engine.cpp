/*
 * Brings one include on one network to a wanted version, or takes it off, and finds the entry that
 * a read should show. A write waits for the newest entry to end, sends a request unless the entry
 * in force already matches, follows that request to its end state, and waits once more. Reads and
 * writes both start from one list, filtered to the network and sorted newest first, and every pick
 * of a first entry relies on that order. Nothing is kept between calls, so a repeated write learns
 * from the platform's list what an earlier one left behind.
 */
#include "providers/property/activations/include_activation_engine.h"

#include <algorithm>
#include <array>

#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/include_activation.h"
#include "base/wait.h"
#include "providers/property/common/errors.h"

namespace orbisk::property_provider {
namespace {

using propctl::GetIncludeActivationRequest;
using propctl::IncludeActivation;

// What a read gives while the platform does not know of the activation yet, in place of a status.
constexpr std::string_view kNotListed = "(not listed)";

// "INACTIVE" is what an activation becomes when a later one takes its place.
constexpr std::array<std::string_view, 5> kEndStates = {"ACTIVE", "FAILED", "ABORTED", "DEACTIVATED", "INACTIVE"};

// Whatever is not in the list counts as not ended, including an empty status or one unknown to
// this code.
bool HasEnded(std::string_view status) { return std::ranges::find(kEndStates, status) != kEndStates.end(); }

// The result may be a deactivation, since only the status is compared. Callers to whom the
// difference matters must look at ActivationType. Pending entries are passed over.
Result<IncludeActivation> getLatestActiveActivationInNetwork(const Context& ctx, const propctl::Client& client,
                                                             const propertyIncludeActivationID& id) {
  const auto activations = TRY(ListActivationsInNetwork(ctx, client, id));
  const auto active = std::ranges::find(activations, "ACTIVE", &IncludeActivation::Status);
  if (active == activations.end()) return ErrNoLatestIncludeActivation;
  return *active;
}

// Type and version must both match. If version 3 is wanted active, an active version 2 gives
// false, and so does a deactivation of version 3 in force.
Result<bool> isLatestActiveExpectedWithActivationType(const Context& ctx, const propctl::Client& client,
                                                      const propertyIncludeActivationData& data,
                                                      std::string_view type) {
  const auto found = getLatestActiveActivationInNetwork(ctx, client, data.id);
  // This test must come before the TRY, which would turn "nothing in force yet" from a plain no
  // into a failure of the write.
  if (found.Is(ErrNoLatestIncludeActivation)) return false;
  const IncludeActivation active = TRY(found);
  return active.ActivationType == type && active.IncludeVersion == data.request.Version;
}

// Only for interrupted waits: every reason other than the deadline is worded as a cancellation, so
// a failed read must not be passed in.
Error terminateProcess(const WaitEnded& ended) {
  if (ended.reason == WaitEnded::kDeadline)
    return Errorf("timeout waiting for activation status: current status: {}", ended.status);
  return Errorf("operation canceled while waiting for activation status, current status: {}", ended.status);
}

// Gives the end state. `status` is the last that is known of it.
Result<std::string> waitForActivationEnd(const Context& ctx, const propctl::Client& client,
                                         const GetIncludeActivationRequest& activation, std::string status) {
  const auto read = [&]() -> Result<std::string> {
    return TRY(client.GetIncludeActivation(ctx, activation)).Activation.Status;
  };
  // One that failed its validation cannot be read without an error, so one that has ended is not read again.
  const Result<std::string> ended = WaitFor(
      ctx,
      {.target = {kEndStates.begin(), kEndStates.end()}, .interval = 60s, .known = std::move(status), .refresh = read});
  if (ended.ok()) return ended;
  const WaitEnded& why = *ended.As<WaitEnded>();
  // A failed read keeps its own error, because Follow still has to recognise ActivationError and
  // ErrComplianceRecordMissing in it.
  return why.Interrupted() ? terminateProcess(why) : ended.error();
}

// How it ends is of no concern.
Status waitUntilNoPendingActivationInNetwork(const Context& ctx, const propctl::Client& client,
                                             const propertyIncludeActivationID& id) {
  const auto activations = TRY(ListActivationsInNetwork(ctx, client, id));
  // The call to front() below needs at least one entry; an include without history has nothing to
  // wait for.
  if (activations.empty()) return {};
  const IncludeActivation& latest = activations.front();
  const auto ended = waitForActivationEnd(ctx, client, {id.includeID, latest.ActivationID}, latest.Status);
  // The text about a pending request is only for a context that has ended. With the context still
  // alive, the failure came from a read and is passed on as it is.
  if (ended.ok() || ctx.Err().ok()) return ended.status();
  const std::string_view kind = latest.ActivationType == propctl::kDeactivate ? "deactivation" : "activation";
  return Errorf("the {} of version {} on {} is still pending: {}", kind, latest.IncludeVersion, id.network,
                ended.error());
}

// The platform does not know of an activation for a moment after accepting it. Gives its first status.
Result<std::string> waitForActivationCreation(const Context& ctx, const propctl::Client& client,
                                              const GetIncludeActivationRequest& activation) {
  const auto status = [&]() -> Result<std::string> {
    const auto read = client.GetIncludeActivation(ctx, activation);
    // Not found is turned into a state to wait in. Any other error goes through the TRY below and
    // ends the wait.
    if (read.Is(api::ErrNotFound)) return std::string(kNotListed);
    return TRY(read).Activation.Status;
  };
  // Only the placeholder keeps this wait going, so any real status ends it, even FAILED. Judging
  // the status is left to the callers.
  const Result<std::string> listed = WaitFor(ctx, {.pending = {kNotListed}, .interval = 5s, .refresh = status});
  if (listed.ok()) return listed;
  const WaitEnded& why = *listed.As<WaitEnded>();
  // Where the end of the context cut a pause short, that fails as the read after it would have.
  if (why.Interrupted() && !listed.Is(propctl::ErrGetIncludeActivation)) {
    return Errorf("{}: {}", propctl::ErrGetIncludeActivation, listed.error());
  }
  return listed.error();
}

// Follows a request that was just accepted to its end state.
Result<std::string> Follow(const Context& ctx, const propctl::Client& client,
                           const GetIncludeActivationRequest& activation, Progress& progress) {
  Result<std::string> status = waitForActivationCreation(ctx, client, activation);
  // The status just read is handed on as the known one, so a request that has already ended needs
  // no second read.
  if (status.ok()) status = waitForActivationEnd(ctx, client, activation, *status);
  // An ActivationError leaves `progress` at kNone. After any other failure, be it an interruption
  // or a failed read, the accepted request may still be running, which the caller has to know.
  if (!status.ok() && !status.As<propctl::ActivationError>()) progress = Progress::kUnderWay;
  if (!status.Is(propctl::ErrComplianceRecordMissing)) return status;
  return Errorf("for 'PRODUCTION' network, 'compliance_record' must be specified: {}", status.error());
}

Error EndedBadly(std::string_view what, const std::string& activation_id, const propertyIncludeActivationData& data,
                 std::string_view status) {
  return Errorf("{} {} of version {} of include {} on {} network ended with status {}", what, activation_id,
                data.request.Version, data.id.includeID, data.id.network, status);
}

Status createNewActivation(const Context& ctx, const propctl::Client& client, const propertyIncludeActivationData& data,
                           Progress& progress) {
  ctx.Log().Debug("preparing activation request");
  ctx.Log().Debug("sending include activation request");
  // If the send itself fails, the TRY returns before `progress` is touched, and it stays at kNone.
  const std::string id = TRY(client.ActivateInclude(ctx, data.request)).ActivationID;
  ctx.Log().Debug("waiting for activation creation");
  const std::string status = TRY(Follow(ctx, client, {data.id.includeID, id}, progress));
  // End states such as FAILED or ABORTED are errors too, and leave `progress` at kNone.
  if (status != "ACTIVE") return EndedBadly("activation", id, data, status);
  // Set before the caller's closing wait, so that a failure there is not taken for a failure of
  // this activation.
  progress = Progress::kDone;
  return {};
}

Status createNewDeactivation(const Context& ctx, const propctl::Client& client,
                             const propertyIncludeActivationData& data, Progress& progress) {
  const std::string id = TRY(client.DeactivateInclude(ctx, data.request)).ActivationID;
  ctx.Log().Info("waiting for creation of include deactivation");
  const std::string status = TRY(Follow(ctx, client, {data.id.includeID, id}, progress));
  // Two end states count as success here, against one for an activation.
  if (status != "ACTIVE" && status != "DEACTIVATED") return EndedBadly("deactivation", id, data, status);
  progress = Progress::kDone;
  return {};
}

}  // namespace

Result<std::vector<IncludeActivation>> ListActivationsInNetwork(const Context& ctx, const propctl::Client& client,
                                                                const propertyIncludeActivationID& id) {
  auto activations =
      TRY(client.ListIncludeActivations(ctx, {id.contractID, id.groupID, id.includeID})).Activations.Items;
  // The request names no network, so the entries of other networks are dropped here. If none is
  // left, the result is an empty list and not an error.
  std::erase_if(activations, [&](const IncludeActivation& it) { return it.Network != id.network; });
  // Being stable, the sort leaves entries with equal update dates in the order the platform gave
  // them.
  std::ranges::stable_sort(activations, std::greater(), &IncludeActivation::UpdateDate);
  return activations;
}

Result<propctl::GetIncludeActivationResponse> getLatestActiveIncludeActivationResponseInNetwork(
    const Context& ctx, const propctl::Client& client, const propertyIncludeActivationID& id) {
  const IncludeActivation active = TRY(getLatestActiveActivationInNetwork(ctx, client, id));
  // The list serves only to find the ID; the response itself comes from a second read.
  return client.GetIncludeActivation(ctx, {id.includeID, active.ActivationID});
}

// With version 3 active and an activation of version 4 pending as the newest entry, this gives 4.
// If that pending entry is a deactivation, or activates version 3 again, it gives the active
// entry.
Result<propctl::GetIncludeActivationResponse> getCurrentIncludeActivationResponseInNetwork(
    const Context& ctx, const propctl::Client& client, const propertyIncludeActivationID& id) {
  const auto activations = TRY(ListActivationsInNetwork(ctx, client, id));
  const auto active = std::ranges::find(activations, "ACTIVE", &IncludeActivation::Status);
  // Points into `activations`, which must not be changed from here on.
  const IncludeActivation* moving = activations.empty() ? nullptr : &activations.front();
  if (moving && (HasEnded(moving->Status) || moving->ActivationType != propctl::kActivate ||
                 (active != activations.end() && active->IncludeVersion == moving->IncludeVersion))) {
    moving = nullptr;
  }
  if (!moving && active == activations.end()) return ErrNoLatestIncludeActivation;
  // `active` is dereferenced only when `moving` is null, and the line above has then ruled out the
  // end iterator.
  return client.GetIncludeActivation(ctx, {id.includeID, (moving ? *moving : *active).ActivationID});
}

bool IsIncludeActivationPending(std::string_view status) { return !HasEnded(status); }

Status ActivateIncludeVersion(const Context& ctx, const propctl::Client& client,
                              const propertyIncludeActivationData& data, Progress& progress) {
  ctx.Log().Debug("waiting for pending activations");
  // This wait must precede the check below, which sees only ACTIVE entries: a request still
  // pending could change the answer right after it.
  TRY(waitUntilNoPendingActivationInNetwork(ctx, client, data.id));
  ctx.Log().Debug("checking if include version is already active");
  if (TRY(isLatestActiveExpectedWithActivationType(ctx, client, data, propctl::kActivate))) {
    ctx.Log().Debug("include version already active");
    // Nothing was sent, yet the wanted state holds, so this counts as done.
    progress = Progress::kDone;
    return {};
  }
  ctx.Log().Debug("creating new activation");
  TRY(createNewActivation(ctx, client, data, progress));
  ctx.Log().Debug("waiting for pending activations");
  // Reads the list afresh, so it also waits for a newer request that someone else has sent
  // meanwhile.
  return waitUntilNoPendingActivationInNetwork(ctx, client, data.id);
}

Status DeactivateIncludeVersion(const Context& ctx, const propctl::Client& client,
                                const propertyIncludeActivationData& data, Progress& progress) {
  ctx.Log().Debug("waiting for pending (de)activations");
  TRY(waitUntilNoPendingActivationInNetwork(ctx, client, data.id));
  // What is looked for is a deactivation of this very version; one of another version in force
  // does not stop the request.
  if (TRY(isLatestActiveExpectedWithActivationType(ctx, client, data, propctl::kDeactivate))) {
    ctx.Log().Debug("include version already deactivated");
    progress = Progress::kDone;
    return {};
  }
  ctx.Log().Debug("creating new deactivation");
  // A failure returns here with `progress` as Follow left it, and the closing wait is skipped.
  TRY(createNewDeactivation(ctx, client, data, progress));
  ctx.Log().Debug("waiting for pending deactivation");
  return waitUntilNoPendingActivationInNetwork(ctx, client, data.id);
}

}  // namespace orbisk::property_provider
