#include "base/wait.h"

namespace orbisk {

Status Poll(const Context& ctx, const Polling& polling, const std::function<Result<bool>()>& done) {
  if (polling.wait_first) TRY(ctx.Sleep(polling.interval));
  while (!TRY(done())) TRY(ctx.Sleep(polling.interval));
  return {};
}

Status Retry(const Context& ctx, const Backoff& backoff, const std::function<Status()>& attempt) {
  Duration wait = std::min(backoff.first, backoff.longest);
  for (int made = 1;; ++made) {
    Status outcome = attempt();
    if (outcome.ok() || made == backoff.attempts) return outcome;
    if (backoff.retry_if && !backoff.retry_if(outcome.error())) return outcome;
    if (const Status slept = ctx.Sleep(wait); !slept.ok()) {
      return Error::Of(RetryInterrupted{slept.error(), outcome.error()});
    }
    wait = wait > backoff.longest / backoff.factor ? backoff.longest : wait * backoff.factor;
  }
}

}  // namespace orbisk
