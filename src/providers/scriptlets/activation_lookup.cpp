/*
 * Finds the activation of a scriptlet that is in force on a network, and waits for activations and
 * deactivations under way. The lookup lists the records, keeps those of the network and sorts them
 * newest first, then judges the newest activation and searches for a completed deactivation of its
 * version that came later. Code that takes the first record relies on that sort. Both public waits
 * share one polling routine and differ in the record they fetch and the errors they give.
 */
#include "providers/scriptlets/activation_lookup.h"

#include <algorithm>

#include "base/time.h"
#include "base/wait.h"

namespace orbisk::scriptlets_provider {
namespace {

constexpr Duration kPollInterval = 60s;
// A floor: the wait uses the larger of the two, so lowering kPollInterval alone changes nothing.
constexpr Duration kMinPollInterval = 60s;

// How a wait for one kind of record words its ends.
struct WaitTexts {
  // References, so the sentinels must outlive every wait. The constexpr objects below can bind
  // only to objects with static storage, which do.
  const Sentinel& failure;
  const Sentinel& timeout;
  const Sentinel& cancelled;
};

constexpr WaitTexts kActivationTexts{ErrScriptletActivationFailure, ErrScriptletActivationTimeout,
                                     ErrActivationCancelled};
constexpr WaitTexts kDeactivationTexts{ErrScriptletDeactivationFailure, ErrScriptletDeactivationTimeout,
                                       ErrDeactivationCancelled};

// A failed read ends the wait as it is, unless the context's end caused it.
Status WaitUntilComplete(const Context& ctx, const WaitTexts& texts,
                         const std::function<Result<std::string>()>& status) {
  // The status strings are matched as spelled here. The same three pending ones are tested in
  // getLatestCompletedDeactivation and getCurrentActivation, so a new one has to be added in all
  // three places.
  const Result<std::string> ended = WaitFor(ctx, {.pending = {"PRESUBMIT", "PENDING", "IN_PROGRESS"},
                                                  .target = {"COMPLETE"},
                                                  .interval = std::max(kPollInterval, kMinPollInterval),
                                                  .refresh = status});
  if (ended.ok()) return {};
  const WaitEnded* why = ended.As<WaitEnded>();
  // An error that does not describe the end of a wait is passed on unchanged.
  if (!why) return ended.error();
  if (why->reason == WaitEnded::kDeadline) return Error(texts.timeout);
  if (why->reason == WaitEnded::kCanceled) return Error(texts.cancelled);
  // Gives the caller the error of the read itself, not the wait's wrapping of it.
  if (why->reason == WaitEnded::kRefreshFailed) return *why->refresh_failure;
  // The reasons left count as a failure of the activation or deactivation itself.
  return Error(texts.failure);
}

// The parser's own error is dropped for the caller's text, which says which kind of time was
// unreadable.
Result<Time> CreatedAt(const std::string& created, std::string_view failure) {
  const Result<Time> time = ParseTime(kRFC3339, created);
  if (!time.ok()) return Error(std::string(failure));
  return *time;
}

// Newest first; the times are read only when there are two or more to order.
template <class Record>
Status SortNewestFirst(std::vector<Record>& records, std::string_view failure) {
  if (records.size() < 2) return {};
  std::vector<std::pair<Time, Record>> timed;
  // std::move here is only a cast; the record is moved inside emplace_back, after both arguments
  // are evaluated, so CreatedTime is still intact when it is read. If a time fails to parse,
  // earlier records have already been moved out, so the caller must not use the vector after an
  // error.
  for (Record& record : records) timed.emplace_back(TRY(CreatedAt(record.CreatedTime, failure)), std::move(record));
  // Compares the times alone, so Record needs no ordering. Records with equal times keep the order
  // in which they were listed.
  std::ranges::stable_sort(timed, std::greater<>(), &std::pair<Time, Record>::first);
  records.clear();
  for (auto& [time, record] : timed) records.push_back(std::move(record));
  return {};
}

// Goes from the newest back and returns the first that is complete. Without `wait`, one under way
// is passed over: for PENDING then COMPLETE the second is returned. With `wait`, the pending one
// is polled to its end, and if that wait fails, so does the lookup. Other statuses are skipped
// either way.
Result<std::optional<scriptlets::Deactivation>> getLatestCompletedDeactivation(const Context& ctx,
                                                                               const scriptlets::Client& client,
                                                                               int scriptlet_id,
                                                                               std::string_view version,
                                                                               std::string_view network, bool wait) {
  // A copy, as the record is replaced once its wait has ended.
  for (scriptlets::Deactivation deactivation :
       TRY(getDeactivationsByVersionAndNetwork(ctx, client, scriptlet_id, version, network))) {
    const bool under_way =
        deactivation.Status == "PRESUBMIT" || deactivation.Status == "PENDING" || deactivation.Status == "IN_PROGRESS";
    if (under_way && !wait) continue;
    if (under_way)
      deactivation = TRY(waitForScriptletDeactivation(ctx, client, scriptlet_id, deactivation.DeactivationID));
    if (deactivation.Status == "COMPLETE") return deactivation;
  }
  return std::nullopt;
}

// Of a complete activation: whether a completed deactivation of its version came strictly later.
Result<bool> DeactivatedSince(const Context& ctx, const scriptlets::Client& client,
                              const scriptlets::Activation& activation, std::string_view network, bool wait) {
  // Asks by the activation's own scriptlet and version, so a deactivation of another version does
  // not count.
  const auto deactivation =
      TRY(getLatestCompletedDeactivation(ctx, client, activation.ScriptletID, activation.Version, network, wait));
  if (!deactivation) return false;
  const Time activated = TRY(CreatedAt(activation.CreatedTime, "failed to parse activation time"));
  const Time deactivated = TRY(CreatedAt(deactivation->CreatedTime, "failed to parse deactivation time"));
  // With equal times the activation stays in force: activated and deactivated at 10:00:00 gives
  // false, deactivated at 10:00:01 gives true.
  return deactivated > activated;
}

}  // namespace

std::span<const std::string_view> Networks() {
  // Static, because the returned span only points at the array.
  static constexpr std::string_view kNetworks[] = {scriptlets::kStaging, scriptlets::kProduction};
  return kNetworks;
}

// An empty result means that nothing is in force on the network; an error means that this could
// not be determined. The call can block for as long as the context allows, even without
// `wait_for_deactivations`, since a newest activation under way is always waited for.
Result<std::optional<scriptlets::Activation>> getCurrentActivation(const Context& ctx, const scriptlets::Client& client,
                                                                   int scriptlet_id, std::string_view network,
                                                                   bool wait_for_deactivations) {
  std::vector<scriptlets::Activation> activations = TRY(client.ListActivations(ctx, {scriptlet_id, ""})).Activations;
  // Filtered before sorting, so that an unreadable time on another network cannot fail this
  // lookup.
  std::erase_if(activations, [&](const scriptlets::Activation& activation) { return activation.Network != network; });
  TRY(SortNewestFirst(activations, "failed to parse activation time"));
  if (activations.empty()) return std::nullopt;
  scriptlets::Activation newest = std::move(activations.front());
  if (newest.Status == "PRESUBMIT" || newest.Status == "PENDING" || newest.Status == "IN_PROGRESS") {
    // Returned without a look at deactivations, unlike an activation that was already complete
    // when listed.
    return TRY(waitForScriptletActivation(ctx, client, scriptlet_id, newest.ActivationID));
  }
  // Only the newest is judged: if it ended in another status, older activations are not consulted.
  if (newest.Status != "COMPLETE") return std::nullopt;
  // DeactivatedSince lists deactivations by this id, so a zero in the listed record is filled from
  // the argument first.
  if (newest.ScriptletID == 0) newest.ScriptletID = scriptlet_id;
  if (TRY(DeactivatedSince(ctx, client, newest, network, wait_for_deactivations))) return std::nullopt;
  return newest;
}

// The version is part of the request, while the network is filtered here. The result is newest
// first, which getLatestCompletedDeactivation depends on.
Result<std::vector<scriptlets::Deactivation>> getDeactivationsByVersionAndNetwork(const Context& ctx,
                                                                                  const scriptlets::Client& client,
                                                                                  int scriptlet_id,
                                                                                  std::string_view version,
                                                                                  std::string_view network) {
  std::vector<scriptlets::Deactivation> deactivations =
      TRY(client.ListDeactivations(ctx, {scriptlet_id, std::string(version)})).Deactivations;
  std::erase_if(deactivations,
                [&](const scriptlets::Deactivation& deactivation) { return deactivation.Network != network; });
  TRY(SortNewestFirst(deactivations, "failed to parse deactivation time"));
  return deactivations;
}

Result<scriptlets::Activation> waitForScriptletActivation(const Context& ctx, const scriptlets::Client& client,
                                                          int scriptlet_id, int activation_id) {
  scriptlets::Activation activation;
  // Each poll overwrites the captured record, so after a successful wait it holds the last one
  // read, whose status is COMPLETE. On an error TRY returns before the record is used.
  TRY(WaitUntilComplete(ctx, kActivationTexts, [&]() -> Result<std::string> {
    activation = TRY(client.GetActivation(ctx, {scriptlet_id, activation_id}));
    return activation.Status;
  }));
  return activation;
}

// Works as the wait for activations does, but with the deactivation sentinels, so callers can tell
// which of the two timed out, failed or was cancelled.
Result<scriptlets::Deactivation> waitForScriptletDeactivation(const Context& ctx, const scriptlets::Client& client,
                                                              int scriptlet_id, int deactivation_id) {
  scriptlets::Deactivation deactivation;
  TRY(WaitUntilComplete(ctx, kDeactivationTexts, [&]() -> Result<std::string> {
    deactivation = TRY(client.GetDeactivation(ctx, {scriptlet_id, deactivation_id}));
    return deactivation.Status;
  }));
  return deactivation;
}

}  // namespace orbisk::scriptlets_provider
