// The one polling loop and the one retry loop.
#pragma once

#include <functional>

#include "base/context.h"

namespace orbisk {

struct Polling {
  Duration interval;
  bool wait_first = false;  // Otherwise the first check is made at once.
};

// Calls `done` at intervals until it gives true or fails, or fails as Context::Err does when the context ends.
Status Poll(const Context& ctx, const Polling& polling, const std::function<Result<bool>()>& done);

struct Backoff {
  Duration first;
  int factor = 2;
  Duration longest = Duration::max();
  int attempts = 0;                            // Zero: until the context ends.
  std::function<bool(const Error&)> retry_if;  // Empty: every failure is retried.
};

// The record of an error from Retry whose context ended between attempts. That error also Is the context's.
struct RetryInterrupted {
  Error reason;
  Error last_failure;

  std::string Text() const { return reason.Text() + ": " + last_failure.Text(); }
  bool Is(const Error& target) const { return reason.Is(target); }
};

// Calls `attempt` until it succeeds, with growing waits. Returns the failure that is not retried, or the last allowed.
Status Retry(const Context& ctx, const Backoff& backoff, const std::function<Status()>& attempt);

}  // namespace orbisk
