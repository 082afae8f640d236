// The one polling loop and the one retry loop, and on it the one way to send what must be carried out once.
//
// A wait is declared by its states: what it waits on, what it waits for and what ends it as a failure.
//
//   const auto reached = WaitFor(ctx, {.pending = {"PENDING"},
//                                      .target = {"ACTIVE"},
//                                      .failed = {"FAILED", "ABORTED"},
//                                      .interval = 60s,
//                                      .refresh = [&]() -> Result<std::string> { return ReadStatus(ctx); }});
//   if (const auto* ended = reached.As<WaitEnded>()) return ...;  // Worded once, by the product.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"

namespace orbisk {

struct Waiter {
  // A state in none of the three lists is pending when `pending` is empty, else reached when `target` is empty, else
  // unexpected. A state named in a list is what that list says, whatever the others hold.
  std::vector<std::string_view> pending;
  std::vector<std::string_view> target;
  std::vector<std::string_view> failed;

  Duration interval;
  bool wait_first = false;  // Otherwise the first refresh is made at once.

  // The state already known, if any: judged before anything else, and a target or a failure ends the wait at once.
  std::optional<std::string> known;

  // Reads the state again.
  std::function<Result<std::string>()> refresh;
};

// The record of an error from WaitFor: why the wait ended without reaching a target state.
struct WaitEnded {
  enum Reason {
    kDeadline,         // The context's deadline passed.
    kCanceled,         // The context was cancelled.
    kFailedState,      // A state of `failed` was read.
    kUnexpectedState,  // A state of none of the lists was read.
    kRefreshFailed,    // A refresh failed, while the context went on.
  };

  Reason reason;
  std::string status;                    // The last state read, or else the known one; empty when there is none.
  std::optional<Error> refresh_failure;  // Where a refresh failed. With kDeadline or kCanceled, it failed as they came.

  bool Interrupted() const { return reason == kDeadline || reason == kCanceled; }

  // The refresh's failure where there was one, else the context's end, else the state.
  std::string Text() const;

  // Matches the context's ErrDeadlineExceeded or ErrCanceled where that ended the wait.
  bool Is(const Error& target) const;
};

// Refreshes at intervals until a target state, which it gives, or until a failed or unexpected state, a refresh's
// failure or the end of the context, each of which fails with a WaitEnded. Where a refresh failed, the error is that
// failure as it was, carrying the WaitEnded too.
Result<std::string> WaitFor(const Context& ctx, const Waiter& waiter);

// A wait whose only states are not yet and done: WaitFor of a check that says yes or no.
struct Until {
  Duration interval;
  bool wait_first = false;    // Otherwise the first check is made at once.
  std::optional<bool> known;  // What is already known: yes ends the wait at once.

  // Whether it is done.
  std::function<Result<bool>()> reached;
};

// Checks at intervals until the check says yes. Fails as WaitFor does: with a WaitEnded where the context ended, and
// where a check failed with that failure as it was, carrying the WaitEnded.
Status WaitUntil(const Context& ctx, const Until& until);

struct Backoff {
  Duration first;
  int factor = 2;
  Duration longest = Duration::max();
  int attempts = 0;                            // Zero: until the context ends.
  std::function<bool(const Error&)> retry_if;  // Empty: every failure is retried.

  // Where the pause depends on the failure before it: that pause, in place of the growing one.
  std::function<Duration(const Error&)> pause_for;
  // Whether retry_if is asked only once the pause that follows the failure has passed, so that even a failure that is
  // not retried is given back after a pause.
  bool judge_after_pause = false;
};

// The record of an error from Retry whose context ended between attempts. That error also Is the context's.
struct RetryInterrupted {
  Error reason;
  Error last_failure;

  std::string Text() const { return reason.Text() + ": " + last_failure.Text(); }
  bool Is(const Error& target) const { return reason.Is(target); }
};

// Calls `attempt` until it succeeds, with growing waits. Returns the failure that is not retried, or the last allowed.
// The last allowed attempt is judged by no retry_if and followed by no pause.
Status Retry(const Context& ctx, const Backoff& backoff, const std::function<Status()>& attempt);

// Makes a request that the platform must carry out once, such as an activation, and retries it as Retry does. A
// failed answer does not show that nothing was done, so before each attempt `find` looks for what an earlier attempt,
// or an earlier run, started: what it finds is taken, and nothing is sent. A failure of `find` is the attempt's.
template <typename T>
Result<T> SendOnce(const Context& ctx, const Backoff& backoff, const std::function<Result<std::optional<T>>()>& find,
                   const std::function<Result<T>()>& send) {
  std::optional<T> done;
  const Status outcome = Retry(ctx, backoff, [&]() -> Status {
    done = TRY(find());
    if (!done) done = TRY(send());
    return {};
  });
  if (!outcome.ok()) return outcome.error();
  return *std::move(done);
}

}  // namespace orbisk
