#include "base/wait.h"

#include <gmock/gmock.h>

#include "tests/support/outcome.h"
#include "tests/support/skipping_clock.h"

namespace orbisk {
namespace {

using test::Outcome;
using testing::ElementsAre;

constexpr Sentinel ErrBusy{"busy"};

class Waiting : public testing::Test {
 protected:
  // Notes the minute of an attempt, and gives its number.
  size_t Attempt() {
    minutes.push_back(std::chrono::round<std::chrono::minutes>(clock->Skipped()).count());
    return minutes.size();
  }

  Status AlwaysBusy(const Context& context, const Backoff& backoff) {
    return Retry(context, backoff, [&]() -> Status { return Errorf("{} {}", ErrBusy, Attempt()); });
  }

  std::shared_ptr<test::SkippingClock> clock = std::make_shared<test::SkippingClock>();
  Context ctx{clock};
  std::vector<int64_t> minutes;
};

TEST_F(Waiting, PollsUntilDoneOrFailed) {
  EXPECT_TRUE(Poll(ctx, {5min}, [&] { return Attempt() == 3; }).ok());
  EXPECT_THAT(minutes, ElementsAre(0, 5, 10));
  EXPECT_TRUE(Poll(ctx, {5min}, [] { return Error(ErrBusy); }).Is(ErrBusy));
}

TEST_F(Waiting, PollsUntilTheDeadline) {
  const Status outcome = Poll(ctx.WithTimeout(12min), {5min, true}, [&] { return Attempt() == 0; });
  EXPECT_TRUE(outcome.Is(ErrDeadlineExceeded));
  EXPECT_THAT(minutes, ElementsAre(5, 10));
}

TEST_F(Waiting, RetriesWithGrowingWaitsUpToTheLimits) {
  EXPECT_EQ(Outcome(AlwaysBusy(ctx, {.first = 1min, .longest = 5min, .attempts = 6})), "busy 6");
  EXPECT_THAT(minutes, ElementsAre(0, 1, 3, 7, 12, 17));
}

TEST_F(Waiting, StopsAtAFailureThatIsNotRetried) {
  const auto retry_if = [](const Error& failure) { return failure.Text() != "busy 2"; };
  EXPECT_EQ(Outcome(AlwaysBusy(ctx, {.first = 1min, .retry_if = retry_if})), "busy 2");
}

TEST_F(Waiting, AnInterruptedRetryTellsBothReasons) {
  const Status outcome = AlwaysBusy(ctx.WithTimeout(2min), {.first = 1min});
  EXPECT_EQ(Outcome(outcome), "context deadline exceeded: busy 2");
  EXPECT_TRUE(outcome.Is(ErrDeadlineExceeded));
  ASSERT_TRUE(outcome.As<RetryInterrupted>());
  EXPECT_TRUE(outcome.As<RetryInterrupted>()->last_failure.Is(ErrBusy));
}

}  // namespace
}  // namespace orbisk
