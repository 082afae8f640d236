#include "base/context.h"

#include <condition_variable>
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

// Joins a context's earlier cancellation and one more token into one.
struct Context::Cancellation {
  struct Relay {
    std::stop_source source;
    void operator()() { source.request_stop(); }
  };

  Cancellation(const Context& context, const std::stop_token& stop)
      : earlier(context.cancellation_), on_earlier(context.StopToken(), Relay{source}), on_stop(stop, Relay{source}) {}

  std::shared_ptr<const Cancellation> earlier;  // Keeps its relays alive.
  std::stop_source source;
  std::stop_callback<Relay> on_earlier;
  std::stop_callback<Relay> on_stop;
};

Context::Context(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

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

Status Context::Err() const {
  if (cancellation_ && cancellation_->source.stop_requested()) return ErrCanceled;
  if (deadline_ && Now() >= *deadline_) return ErrDeadlineExceeded;
  return {};
}

Status Context::Sleep(Duration duration) const {
  TRY(Err());
  clock_->SleepUntil(*WithTimeout(duration).deadline_, StopToken());
  return Err();
}

Time Context::Now() const { return clock_->Now(); }

std::optional<Duration> Context::Remaining() const {
  if (!deadline_) return std::nullopt;
  return std::max(*deadline_ - Now(), Time::duration::zero());
}

std::stop_token Context::StopToken() const {
  return cancellation_ ? cancellation_->source.get_token() : std::stop_token();
}

}  // namespace orbisk
