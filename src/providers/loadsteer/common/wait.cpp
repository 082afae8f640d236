/*
 * Polls a domain's propagation status after a write and turns the outcome into a result that the
 * write can return. A write first passes the platform's answer to Denied, then calls
 * AwaitPropagation, which reads the `wait_on_complete` row and leaves the polling to
 * WaitForCompletion. A wait that runs out counts as pending and not as a failure, since the change
 * was already accepted. A denial, an unknown status or a failed status request gives an error.
 */
#include "providers/loadsteer/common/wait.h"

#include "apiclient/loadsteer/status.h"
#include "base/wait.h"
#include "core/getters.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/log_lines.h"
#include "providers/loadsteer/common/product.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace std::chrono_literals;

constexpr Duration kInterval = std::chrono::seconds(5);
constexpr Duration kLimit = std::chrono::seconds(300);
// 300 / 5 + 1 = 61: the first request goes out at once and the 61st after 60 sleeps, which is 300
// seconds of sleeping.
constexpr int kPolls = kLimit / kInterval + 1;

// Reported in place of "PENDING" once the polls are used up, so that the wait ends there.
constexpr std::string_view kTimedOut = "TIMED OUT";

constexpr char kWaitKey[] = "wait_on_complete";

}  // namespace

plugin::Block::Member WaitOnCompleteRow() {
  return {kWaitKey, plugin::Bool().Optional().Default(true).Description(about::kWaitOnComplete)};
}

Status WaitAfterImport(plugin::ResourceData& d) { return d.Set(kWaitKey, tf::Value(true)); }

Result<Propagation> WaitForCompletion(const Context& call, std::string_view domain, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTagV1, "waitForCompletion");
  ctx.Log().Debug("WAIT: Sleep Interval [{}]", kInterval / std::chrono::seconds(1));
  ctx.Log().Debug("WAIT: Sleep Timeout [{}]", kLimit / std::chrono::seconds(1));
  int polls = 0;
  std::string message;
  const auto reached =
      WaitFor(ctx, {.pending = {"PENDING"},
                    .target = {"COMPLETE", kTimedOut},
                    .failed = {"DENIED"},
                    .interval = kInterval,
                    .refresh = [&]() -> Result<std::string> {
                      // Each request after the first follows a sleep.
                      if (polls > 0) {
                        // Counts the sleeps only, not the time that the requests took: after one
                        // pending answer it logs 300 - 5 = 295.
                        ctx.Log().Debug("WAIT: Sleep Time Remaining [{}]", (kLimit - polls * kInterval) / 1s);
                      }
                      const auto status = TRY(Client(meta).GetDomainStatus(ctx, domain));
                      ctx.Log().Debug("WAIT: propStat.PropagationStatus [{}]", status.PropagationStatus);
                      // The refresh returns only the state, so the message is kept out here for
                      // the denial below.
                      message = status.Message;
                      // Only pending answers are counted. The 61st is reported as a target state,
                      // so WaitFor succeeds and the result becomes kPending.
                      if (status.PropagationStatus == "PENDING" && ++polls == kPolls) {
                        return std::string(kTimedOut);
                      }
                      return status.PropagationStatus;
                    }});
  if (reached.ok()) {
    ctx.Log().Debug("WAIT: Return {}", *reached);
    return *reached == "COMPLETE" ? Propagation::kComplete : Propagation::kPending;
  }
  // A stop while waiting leaves the accepted change as it is, as a wait that ran out does: the next refresh finds
  // how it ended.
  if (!ctx.Err().ok()) return Propagation::kPending;
  const auto* ended = reached.error().As<WaitEnded>();
  // "DENIED" is the one failed state listed above, so `message` holds the text that came with it.
  if (ended && ended->reason == WaitEnded::kFailedState) {
    ctx.Log().Debug("WAIT: Return DENIED");
    return Error(message);
  }
  if (ended && ended->reason == WaitEnded::kUnexpectedState) {
    return Error("unknown propagationStatus while waiting for change completion");
  }
  // What is left, such as the error of a status request, is passed on unchanged.
  return reached.error();
}

Status AwaitPropagation(const Context& ctx, const plugin::ResourceView& d, std::string_view domain, const Meta& meta,
                        std::string_view what) {
  if (!TRY(GetBoolValue(kWaitKey, d))) return {};
  const auto waited = WaitForCompletion(ctx, domain, meta);
  if (!waited.ok()) {
    ctx.Log().Error("{} failed [{}]", what, waited.error());
    return waited.error();
  }
  ctx.Log().Info("{} {}", what, *waited == Propagation::kComplete ? "completed" : "pending");
  return {};
}

Status Denied(const Context& ctx, const std::optional<loadsteer::ResponseStatus>& status,
              std::optional<LogLevel> level) {
  if (!status || status->PropagationStatus != "DENIED") return {};
  if (level) Say(ctx, *level, "{}", status->Message);
  return Error(status->Message);
}

}  // namespace orbisk::loadsteer_provider
