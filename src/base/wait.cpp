/*
 * Repeats a call until it succeeds, fails for good or the context ends, and records why it
 * stopped. WaitFor passes each state to Settle, which turns a verdict of Judge other than pending
 * into the wait's result; WaitUntil maps yes and no onto two states and runs the same loop. Retry
 * is a loop of its own with growing pauses. Both loops sleep through the Context, so its end
 * breaks a pause and comes back with the last state or failure.
 */
#include "base/wait.h"

#include <algorithm>

namespace orbisk {
namespace {

bool Names(const std::vector<std::string_view>& states, std::string_view state) {
  return std::ranges::find(states, state) != states.end();
}

enum class Verdict { kPending, kReached, kFailed, kUnexpected };

// The order decides for a state named in several lists: target wins over failed, and failed over
// pending. With pending {"PENDING"} and no target, "ACTIVE" counts as reached; with a target of
// {"DONE"} it is unexpected.
Verdict Judge(const Waiter& waiter, std::string_view state) {
  if (Names(waiter.target, state)) return Verdict::kReached;
  if (Names(waiter.failed, state)) return Verdict::kFailed;
  if (Names(waiter.pending, state) || waiter.pending.empty()) return Verdict::kPending;
  return waiter.target.empty() ? Verdict::kReached : Verdict::kUnexpected;
}

// An end that is not a cancellation counts as the deadline.
WaitEnded::Reason Interruption(const Error& ended) {
  return ended.Is(ErrCanceled) ? WaitEnded::kCanceled : WaitEnded::kDeadline;
}

const Sentinel& InterruptionSentinel(WaitEnded::Reason reason) {
  return reason == WaitEnded::kCanceled ? ErrCanceled : ErrDeadlineExceeded;
}

Error Ended(WaitEnded::Reason reason, std::string status, std::optional<Error> refresh_failure = std::nullopt) {
  if (!refresh_failure) return Error::Of(WaitEnded{reason, std::move(status)});
  // Copied first, because the optional is moved into the record while the failure itself becomes
  // the error that carries it.
  const Error failure = *refresh_failure;
  return failure.With(WaitEnded{reason, std::move(status), std::move(refresh_failure)});
}

// The end of the wait at this state, if it is one.
std::optional<Result<std::string>> Settle(const Waiter& waiter, const std::string& status) {
  switch (Judge(waiter, status)) {
    case Verdict::kReached:
      return status;
    case Verdict::kFailed:
      return Ended(WaitEnded::kFailedState, status);
    case Verdict::kUnexpected:
      return Ended(WaitEnded::kUnexpectedState, status);
    case Verdict::kPending:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::string WaitEnded::Text() const {
  if (refresh_failure) return refresh_failure->Text();
  if (Interrupted()) return std::string(InterruptionSentinel(reason).Text());
  return fmt::format("{} state {}", reason == kFailedState ? "failed" : "unexpected", status);
}

bool WaitEnded::Is(const Error& target) const {
  // Interrupted() must be asked first: InterruptionSentinel answers with the deadline for every
  // reason but kCanceled, so a failed state would otherwise match it.
  return Interrupted() && Error(InterruptionSentinel(reason)).Is(target);
}

Result<std::string> WaitFor(const Context& ctx, const Waiter& waiter) {
  std::string status = waiter.known.value_or("");
  if (waiter.known) {
    if (auto end = Settle(waiter, status)) return *std::move(end);
  }
  // `wait_first` governs the first round alone; later rounds all pause before they refresh.
  for (bool pause = waiter.wait_first;; pause = true) {
    if (pause) {
      if (const Status slept = ctx.Sleep(waiter.interval); !slept.ok()) {
        return Ended(Interruption(slept.error()), status);
      }
    }
    Result<std::string> refreshed = waiter.refresh();
    if (!refreshed.ok()) {
      // A refresh that fails once the context has ended is put down to the context, though its own
      // error is still carried.
      const Status running = ctx.Err();
      return Ended(running.ok() ? WaitEnded::kRefreshFailed : Interruption(running.error()), status, refreshed.error());
    }
    status = *std::move(refreshed);
    if (auto end = Settle(waiter, status)) return *std::move(end);
  }
}

Status WaitUntil(const Context& ctx, const Until& until) {
  static constexpr std::string_view kDone = "done", kNotYet = "not yet";
  const auto state = [](bool done) { return std::string(done ? kDone : kNotYet); };
  // Both possible states are listed, so this wait cannot end as unexpected or failed by state; a
  // failing check ends it as a failed refresh.
  const Waiter waiter{.pending = {kNotYet},
                      .target = {kDone},
                      .interval = until.interval,
                      .wait_first = until.wait_first,
                      .known = until.known.transform(state),
                      .refresh = [&]() -> Result<std::string> { return state(TRY(until.reached())); }};
  return WaitFor(ctx, waiter).status();
}

Status Retry(const Context& ctx, const Backoff& backoff, const std::function<Status()>& attempt) {
  Duration wait = std::min(backoff.first, backoff.longest);
  for (int made = 1;; ++made) {
    Status outcome = attempt();
    // Counting starts at 1, so `attempts` of zero never matches and sets no limit. The last
    // allowed failure returns here before retry_if is asked.
    if (outcome.ok() || made == backoff.attempts) return outcome;
    const auto retried = [&] { return !backoff.retry_if || backoff.retry_if(outcome.error()); };
    if (!backoff.judge_after_pause && !retried()) return outcome;
    // A pause from `pause_for` is taken as given, without the cap of `longest`.
    const Duration pause = backoff.pause_for ? backoff.pause_for(outcome.error()) : wait;
    if (const Status slept = ctx.Sleep(pause); !slept.ok()) {
      return Error::Of(RetryInterrupted{slept.error(), outcome.error()});
    }
    if (backoff.judge_after_pause && !retried()) return outcome;
    // Compares by division so that the product cannot overflow when `longest` is Duration::max().
    // From 20s with factor 2 and longest 50s, the waits are 20s, 40s, then 50s.
    wait = wait > backoff.longest / backoff.factor ? backoff.longest : wait * backoff.factor;
  }
}

}  // namespace orbisk
