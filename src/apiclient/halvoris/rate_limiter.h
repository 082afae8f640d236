// Spaces requests evenly. The platform counts in real time, so this does too, whatever a context's clock says.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "base/context.h"

namespace orbisk::halvoris {

// Thread-safe.
class RateLimiter {
 public:
  // Idle time is saved up for at most this many requests, which then pass at once.
  static constexpr int kSlack = 10;

  explicit RateLimiter(int64_t per_second) : interval_(Time::duration(1s) / per_second) {}

  // Takes the next turn, and tells when it comes.
  Time Reserve(Time now);

  // Takes the next turn and waits for it, or fails as Context::Err does when the context ends first.
  Status Wait(const Context& ctx);

 private:
  const Time::duration interval_;
  std::mutex mutex_;
  std::optional<Time> last_turn_;
};

// Waits on the process's one limiter, unless the limit is below 1. The first limit stays in force.
Status CheckRequestLimit(const Context& ctx, int64_t per_second);

}  // namespace orbisk::halvoris
