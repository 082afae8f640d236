// A clock that never waits: real time plus an offset that each sleep advances, so that deadlines pass in virtual time.
// Thread-safe; a sleep on one thread moves the time of all.
#pragma once

#include <mutex>

#include "base/context.h"

namespace orbisk::test {

class SkippingClock final : public Clock {
 public:
  Time Now() const override { return real_->Now() + Skipped(); }

  void SleepUntil(Time time, std::stop_token stop) override {
    if (stop.stop_requested()) return;
    const std::scoped_lock lock(mutex_);
    skipped_ = std::max(skipped_, time - real_->Now());
  }

  // All the waiting that was left out so far.
  Time::duration Skipped() const {
    const std::scoped_lock lock(mutex_);
    return skipped_;
  }

 private:
  const std::shared_ptr<Clock> real_ = SystemClock();
  mutable std::mutex mutex_;
  Time::duration skipped_{};
};

}  // namespace orbisk::test
