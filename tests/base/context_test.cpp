#include "base/context.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/skipping_clock.h"

namespace orbisk {
namespace {

TEST(Context, KeepsTheEarlierDeadlineAndSleepsNoFurther) {
  const auto clock = std::make_shared<test::SkippingClock>();
  const Context parent(clock);
  const Context ctx = parent.WithTimeout(1h).WithTimeout(Duration::max());
  EXPECT_TRUE(ctx.Sleep(40min).ok());
  EXPECT_EQ(std::chrono::round<std::chrono::minutes>(*ctx.Remaining()), 20min);
  EXPECT_TRUE(ctx.Sleep(40min).Is(ErrDeadlineExceeded));
  EXPECT_EQ(std::chrono::round<std::chrono::minutes>(clock->Skipped()), 1h);
  EXPECT_EQ(ctx.Remaining(), 0s);
  EXPECT_TRUE(parent.Err().ok());
}

TEST(Context, CancellationReachesDescendantsOnly) {
  std::stop_source outer, inner;
  const Context parent = Context().WithCancel(outer.get_token());
  const Context child = parent.WithCancel(inner.get_token());
  const Context outliving = Context().WithCancel(outer.get_token()).WithCancel({}).WithCancel({});
  inner.request_stop();
  EXPECT_TRUE(child.Err().Is(ErrCanceled));
  EXPECT_TRUE(parent.Err().ok());
  outer.request_stop();
  EXPECT_TRUE(outliving.Err().Is(ErrCanceled));
  EXPECT_TRUE(Context().WithCancel(outer.get_token()).Err().Is(ErrCanceled));
}

TEST(Context, ARealSleepLastsUntilItIsCancelled) {
  std::stop_source stop;
  const Context ctx = Context().WithCancel(stop.get_token());
  const Time start = ctx.Now();
  const std::jthread canceller([&] {
    EXPECT_TRUE(ctx.Sleep(30ms).ok());
    stop.request_stop();
  });
  EXPECT_TRUE(ctx.Sleep(Duration::max()).Is(ErrCanceled));
  EXPECT_GE(ctx.Now() - start, 30ms);
}

}  // namespace
}  // namespace orbisk
