/*
 * Tests how deadlines, cancellation and the grace period of LetFinish() pass from a Context to
 * those derived from it. Where hours are at stake, contexts share a SkippingClock, whose Skipped()
 * tells how much time the sleeps took up. The others sleep for milliseconds on the default clock
 * while a second thread requests the stop.
 */
#include "base/context.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/skipping_clock.h"

namespace orbisk {
namespace {

TEST(Context, KeepsTheEarlierDeadlineAndSleepsNoFurther) {
  const auto clock = std::make_shared<test::SkippingClock>();
  const Context parent(clock);
  // The longest possible timeout must neither overflow when added to the present time nor replace
  // the hour already set.
  const Context ctx = parent.WithTimeout(1h).WithTimeout(Duration::max());
  EXPECT_TRUE(ctx.Sleep(40min).ok());
  EXPECT_EQ(std::chrono::round<std::chrono::minutes>(*ctx.Remaining()), 20min);
  // Of the 60 minutes 20 are left, so this sleep ends after those 20 with the deadline's error,
  // for a total of one hour.
  EXPECT_TRUE(ctx.Sleep(40min).Is(ErrDeadlineExceeded));
  EXPECT_EQ(std::chrono::round<std::chrono::minutes>(clock->Skipped()), 1h);
  EXPECT_EQ(ctx.Remaining(), 0s);
  EXPECT_TRUE(parent.Err().ok());
}

TEST(Context, CancellationReachesDescendantsOnly) {
  std::stop_source outer, inner;
  const Context parent = Context().WithCancel(outer.get_token());
  const Context child = parent.WithCancel(inner.get_token());
  // The contexts in between are temporaries that are gone after this statement, and empty tokens
  // can never fire, yet the stop of outer must still get through.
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
  // The jthread joins when the test ends, before the context and stop source that it refers to are
  // destroyed.
  const std::jthread canceller([&] {
    EXPECT_TRUE(ctx.Sleep(30ms).ok());
    stop.request_stop();
  });
  EXPECT_TRUE(ctx.Sleep(Duration::max()).Is(ErrCanceled));
  EXPECT_GE(ctx.Now() - start, 30ms);
}

TEST(Context, WhatIsLetFinishOutlivesAStopByAMinuteWithinTheDeadline) {
  const auto clock = std::make_shared<test::SkippingClock>();
  std::stop_source stop;
  const Context ctx = Context(clock).WithTimeout(1h).WithCancel(stop.get_token());
  const Context finishing = ctx.LetFinish();
  EXPECT_TRUE(finishing.Sleep(10min).ok());
  EXPECT_EQ(std::chrono::round<std::chrono::minutes>(*finishing.Remaining()), 50min);  // Until a stop, the deadline.

  stop.request_stop();
  EXPECT_TRUE(ctx.Err().Is(ErrCanceled));
  EXPECT_TRUE(ctx.Sleep(1s).Is(ErrCanceled));
  // The stop cuts what remains from 50 minutes to kLetFinish, counted from the stop.
  EXPECT_EQ(std::chrono::round<std::chrono::seconds>(*finishing.Remaining()), kLetFinish);
  EXPECT_TRUE(finishing.Sleep(20s).ok());  // Waits in full although the stop token has fired.
  EXPECT_EQ(std::chrono::round<std::chrono::seconds>(clock->Skipped()), 10min + 20s);
  // Made after the stop, it has no more time than one made before.
  EXPECT_EQ(std::chrono::round<std::chrono::seconds>(*ctx.LetFinish().Remaining()), 40s);
  EXPECT_TRUE(finishing.Sleep(1min).Is(ErrCanceled));
  // Only 40 of these 60 seconds were left after the sleep of 20, so the clock moves to the end of
  // the grace period and no further.
  EXPECT_EQ(std::chrono::round<std::chrono::seconds>(clock->Skipped()), 10min + 60s);

  std::stop_source late;
  const Context near = Context(clock).WithTimeout(30s).WithCancel(late.get_token()).LetFinish();
  late.request_stop();
  EXPECT_TRUE(near.Sleep(1min).Is(ErrDeadlineExceeded));  // The deadline still holds.
}

TEST(Context, AStopDuringTheSleepOfWhatIsLetFinishDoesNotCutItShort) {
  std::stop_source stop;
  const Context ctx = Context().WithCancel(stop.get_token());
  const Context finishing = ctx.LetFinish();
  const Time start = finishing.Now();
  const std::jthread stopper([&] {
    // Sleeps outside the context, so that the stop falls about 50 ms into the 300 ms below.
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  EXPECT_TRUE(finishing.Sleep(300ms).ok());
  EXPECT_GE(finishing.Now() - start, 300ms);
  EXPECT_TRUE(ctx.Err().Is(ErrCanceled));  // The stop came during the sleep.
}

}  // namespace
}  // namespace orbisk
