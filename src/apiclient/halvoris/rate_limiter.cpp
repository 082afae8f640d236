/*
 * Hands out turns under a lock and sleeps outside it, so that waiting callers do not block others
 * from reserving.
 */
#include "apiclient/halvoris/rate_limiter.h"

namespace orbisk::halvoris {

Time RateLimiter::Reserve(Time now) {
  const std::scoped_lock lock(mutex_);
  // At 10 requests a second the interval is 100 ms. After a long idle time the turn is set 900 ms
  // back, so ten requests pass at once and the eleventh waits 100 ms. The very first turn is now,
  // with nothing saved up.
  last_turn_ = last_turn_ ? std::max(*last_turn_ + interval_, now - (kSlack - 1) * interval_) : now;
  return std::max(*last_turn_, now);
}

Status RateLimiter::Wait(const Context& ctx) {
  TRY(ctx.Err());
  const Context real = Context().WithCancel(ctx.StopToken());
  const Time turn = Reserve(real.Now());
  while (real.Now() < turn) {
    TRY(real.Sleep(std::min<Duration>(turn - real.Now(), ctx.Remaining().value_or(Duration::max()))));
    TRY(ctx.Err());
  }
  return {};
}

Status CheckRequestLimit(const Context& ctx, int64_t per_second) {
  if (per_second < 1) return {};
  static RateLimiter limiter(per_second);
  return limiter.Wait(ctx);
}

}  // namespace orbisk::halvoris
