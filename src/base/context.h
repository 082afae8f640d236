// The circumstances of one piece of work: its deadline, its cancellation, its clock and its log. All waiting goes
// through a Context. Contexts are immutable, cheap to copy and safe to share between threads.
#pragma once

#include <memory>
#include <optional>
#include <stop_token>

#include "base/log.h"
#include "base/result.h"
#include "base/time.h"

namespace orbisk {

inline constexpr Sentinel ErrCanceled{"context canceled"};
inline constexpr Sentinel ErrDeadlineExceeded{"context deadline exceeded"};

// How long a change that the platform has accepted may go on after a stop: see Context::LetFinish.
inline constexpr Duration kLetFinish = std::chrono::seconds(60);

// Thread-safe.
class Clock {
 public:
  virtual ~Clock() = default;

  // Never runs backwards.
  virtual Time Now() const = 0;

  // Returns at that time, or as soon as a stop is requested.
  virtual void SleepUntil(Time time, std::stop_token stop) = 0;
};

std::shared_ptr<Clock> SystemClock();

class Context {
 public:
  // Never ends, and logs to the process's log.
  explicit Context(std::shared_ptr<Clock> clock = SystemClock());

  // Out of line, so that each callback does not compile the release of what a context shares.
  Context(const Context& other);
  Context(Context&& other) noexcept;
  Context& operator=(const Context& other);
  Context& operator=(Context&& other) noexcept;
  ~Context();

  // Each ends when this context does, or earlier.
  [[nodiscard]] Context WithTimeout(Duration timeout) const;
  [[nodiscard]] Context WithCancel(std::stop_token stop) const;

  [[nodiscard]] Context WithLog(Logger log) const;

  // For the rest of a change that the platform has accepted, so that its outcome is not lost: a stop ends this
  // context only `grace` after it came (also when it came before), and the deadline stays. Its stop token still
  // fires at the stop, so that a waiter wakes to look again at Err and Remaining; Sleep does that itself.
  [[nodiscard]] Context LetFinish(Duration grace = kLetFinish) const;

  // For what is still to be done about work that a stop cut short, such as reading back what it made: this context's
  // clock and log, but neither its cancellation nor its deadline. It ends `timeout` from now.
  [[nodiscard]] Context Detached(Duration timeout) const;

  // Fails with ErrCanceled or ErrDeadlineExceeded once the context has ended.
  Status Err() const;

  // Waits that long, or fails as Err does as soon as the context ends.
  Status Sleep(Duration duration) const;

  Time Now() const;

  // The time until the deadline, if there is one.
  std::optional<Duration> Remaining() const;

  // For those who block on something other than Sleep.
  std::stop_token StopToken() const;

  const Logger& Log() const { return log_; }

 private:
  struct Cancellation;

  std::shared_ptr<Clock> clock_;
  std::shared_ptr<const Cancellation> cancellation_;
  std::optional<Time> deadline_;
  std::optional<Duration> let_finish_;  // The grace after a stop.
  Logger log_;

  bool Stopped() const;
  Time StopEnd() const;  // Of a stopped context: when what is let finish must end.
  // The deadline, or kLetFinish after the stop if that comes first.
  std::optional<Time> End() const;
};

}  // namespace orbisk
