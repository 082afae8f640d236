/*
 * Checks how the limiter hands out turns, first by pure reckoning with given times, then by
 * waiting. Reserve returns the time of a turn without blocking, Wait blocks until its turn or the
 * end of its context, and CheckRequestLimit shares one limiter between threads.
 */
#include "apiclient/halvoris/rate_limiter.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/skipping_clock.h"

namespace orbisk::halvoris {
namespace {

// Five a second means 200 ms apart. An idle hour saves ten turns, not 18,000, so the eleventh
// waits again.
TEST(RateLimiter, SpacesTurnsAndSavesUpTen) {
  RateLimiter limiter(5);
  const Time start = WallTime();
  for (int turn = 0; turn < 3; ++turn) EXPECT_EQ(limiter.Reserve(start), start + turn * 200ms);

  const Time later = start + 1h;
  for (int turn = 0; turn < 10; ++turn) EXPECT_EQ(limiter.Reserve(later), later);
  EXPECT_EQ(limiter.Reserve(later), later + 200ms);
}

TEST(RateLimiter, AWaitEndsWithItsContext) {
  RateLimiter limiter(1);
  // Puts the next turn about an hour ahead, so the waits below can end only through their
  // contexts.
  for (int turn = 0; turn < 3600; ++turn) limiter.Reserve(Context().Now());
  EXPECT_TRUE(limiter.Wait(Context().WithTimeout(20ms)).Is(ErrDeadlineExceeded));

  std::jthread waiter(
      [&](std::stop_token stop) { EXPECT_TRUE(limiter.Wait(Context().WithCancel(stop)).Is(ErrCanceled)); });
  // Gives the wait time to begin; the thread's destructor then requests the stop and joins.
  std::this_thread::sleep_for(20ms);
}

TEST(RateLimiter, TheFirstLimitHoldsForAllThreadsInRealTime) {
  const Context skipping(std::make_shared<test::SkippingClock>());
  // A limit of zero must not count as the first one, or the 50 below would be ignored.
  ASSERT_TRUE(CheckRequestLimit(skipping, 0).ok());
  const Time start = Context().Now();
  ASSERT_TRUE(CheckRequestLimit(skipping, 50).ok());
  std::vector<std::jthread> callers;
  for (int i = 0; i < 10; ++i) callers.emplace_back([&] { EXPECT_TRUE(CheckRequestLimit(skipping, 100'000).ok()); });
  callers.clear();
  // At 50 a second turns are 20 ms apart. The first of the eleven is free, and the other ten take
  // 200 ms, although the callers' clock skips waits and they ask for 100,000.
  EXPECT_GE(Context().Now() - start, 200ms);
}

}  // namespace
}  // namespace orbisk::halvoris
