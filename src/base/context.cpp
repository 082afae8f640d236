/*
 * Contexts are values that are copied and then narrowed: each With method changes one field of a
 * copy and leaves the original alone. Each WithCancel adds a shared node whose callbacks pass on a
 * stop from the parent or from the new token. Err, End and Sleep then weigh that stop, the grace
 * and the deadline on the context's own clock.
 */
#include "base/context.h"

#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace orbisk {
namespace {

// The calendar time at its creation, carried forward by the machine's monotonic clock.
class SteadyClock final : public Clock {
 public:
  Time Now() const override {
    return start_time_ + std::chrono::floor<Time::duration>(std::chrono::steady_clock::now() - start_);
  }

  void SleepUntil(Time time, std::stop_token stop) override {
    constexpr Time::duration kLongestWait = 24h;  // A wait of centuries would overflow.
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested() && Now() < time) {
      // The predicate stays false, so a wait ends by a stop or a timeout, and the loop then reads
      // the clock again. A sleep of 60 hours takes waits of 24, 24 and 12.
      stopped.wait_for(lock, stop, std::min(time - Now(), kLongestWait), [] { return false; });
    }
  }

 private:
  const Time start_time_ = WallTime();
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

Time After(Time time, Duration duration) { return time + std::chrono::floor<Time::duration>(duration); }

}  // namespace

std::shared_ptr<Clock> SystemClock() {
  static const auto clock = std::make_shared<SteadyClock>();
  return clock;
}

// Joins a context's earlier cancellation and one more token into one, and notes when it stopped.
struct Context::Cancellation {
  struct Relay {
    Cancellation* self;
    void operator()() const { self->Stop(); }
  };

  // A callback runs inside this constructor if its token has already stopped. So stopped_at and
  // source must stay declared above the two callbacks: they are then built before them and
  // destroyed after them.
  Cancellation(const Context& context, const std::stop_token& stop)
      : earlier(context.cancellation_),
        clock(context.clock_),
        on_earlier(context.StopToken(), Relay{this}),
        on_stop(stop, Relay{this}) {}

  void Stop() {
    Time::rep unset = kNotStopped;
    // Both relays may fire, even at once. The exchange succeeds only from the unset value, so the
    // first stop's time is kept.
    stopped_at.compare_exchange_strong(unset, clock->Now().time_since_epoch().count());
    source.request_stop();
  }

  Time StoppedAt() const { return Time(Time::duration(stopped_at.load())); }

  static constexpr Time::rep kNotStopped = std::numeric_limits<Time::rep>::min();

  std::shared_ptr<const Cancellation> earlier;  // Keeps its relays alive.
  std::shared_ptr<Clock> clock;
  std::atomic<Time::rep> stopped_at = kNotStopped;  // Set before the source stops.
  std::stop_source source;
  std::stop_callback<Relay> on_earlier;
  std::stop_callback<Relay> on_stop;
};

Context::Context(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
Context::Context(const Context& other) = default;
Context::Context(Context&& other) noexcept = default;
Context& Context::operator=(const Context& other) = default;
Context& Context::operator=(Context&& other) noexcept = default;
Context::~Context() = default;

Context Context::WithTimeout(Duration timeout) const {
  Context child = *this;
  child.deadline_ = std::min(After(Now(), timeout), deadline_.value_or(Time::max()));
  return child;
}

Context Context::WithCancel(std::stop_token stop) const {
  Context child = *this;
  child.cancellation_ = std::make_shared<const Cancellation>(*this, stop);
  return child;
}

Context Context::WithLog(Logger log) const {
  Context child = *this;
  child.log_ = std::move(log);
  return child;
}

Context Context::LetFinish(Duration grace) const {
  Context child = *this;
  child.let_finish_ = grace;
  return child;
}

Context Context::Detached(Duration timeout) const {
  // Built afresh instead of copied, so that cancellation, deadline and grace all start out empty.
  Context detached(clock_);
  detached.log_ = log_;
  return detached.WithTimeout(timeout);
}

bool Context::Stopped() const { return cancellation_ && cancellation_->source.stop_requested(); }

// Needs a context that has stopped and has a grace, since both are dereferenced here without a
// test.
Time Context::StopEnd() const { return After(cancellation_->StoppedAt(), *let_finish_); }

std::optional<Time> Context::End() const {
  if (!let_finish_ || !Stopped()) return deadline_;
  return std::min(StopEnd(), deadline_.value_or(Time::max()));
}

Status Context::Err() const {
  // Cancellation is tested first, so a context that was stopped and is also past its deadline
  // gives ErrCanceled. During the grace, only the deadline can end it.
  if (Stopped() && (!let_finish_ || Now() >= StopEnd())) return ErrCanceled;
  if (deadline_ && Now() >= *deadline_) return ErrDeadlineExceeded;
  return {};
}

Status Context::Sleep(Duration duration) const {
  TRY(Err());
  const Time until = std::min(After(Now(), duration), deadline_.value_or(Time::max()));
  // With a grace of 60 seconds, a Sleep of 90 that is stopped at second 10 returns from this call,
  // then sleeps on without a token until second 70, where Err gives ErrCanceled.
  clock_->SleepUntil(until, StopToken());
  // Woken by a stop that leaves it time: the rest of the sleep, within that time, cannot be cut short.
  if (let_finish_ && Stopped() && Err().ok()) clock_->SleepUntil(std::min(until, *End()), {});
  return Err();
}

Time Context::Now() const { return clock_->Now(); }

std::optional<Duration> Context::Remaining() const {
  const std::optional<Time> end = End();
  if (!end) return std::nullopt;
  return std::max(*end - Now(), Time::duration::zero());
}

std::stop_token Context::StopToken() const {
  return cancellation_ ? cancellation_->source.get_token() : std::stop_token();
}

}  // namespace orbisk
