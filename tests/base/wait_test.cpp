#include "base/wait.h"

#include <gmock/gmock.h>

#include "tests/support/outcome.h"
#include "tests/support/skipping_clock.h"

namespace orbisk {
namespace {

using test::Outcome;
using testing::ElementsAre;

constexpr Sentinel ErrBusy{"busy"};

// What a refresh fails with: a record that callers look for.
struct Busy {
  std::string Text() const { return "busy"; }
  bool Is(const Error& target) const { return target.Is(ErrBusy); }
};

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

// Gives the states in turn, as `attempt` counts them; a state "!" fails the refresh.
Waiter Reading(std::vector<std::string> states, std::function<size_t()> attempt) {
  return {.interval = 5min,
          .refresh = [states = std::move(states), attempt = std::move(attempt)]() -> Result<std::string> {
            const std::string& state = states.at(std::min(attempt(), states.size()) - 1);
            if (state == "!") return Error::Of(Busy());
            return state;
          }};
}

TEST_F(Waiting, WaitsOutPendingStatesUntilATarget) {
  Waiter waiter = Reading({"NEW", "PENDING", "ACTIVE"}, [&] { return Attempt(); });
  waiter.target = {"ACTIVE"};
  EXPECT_EQ(Outcome(WaitFor(ctx, waiter)), "ok");
  EXPECT_THAT(minutes, ElementsAre(0, 5, 10));
  minutes.clear();
  waiter.wait_first = true;
  EXPECT_EQ(*WaitFor(ctx, waiter), "ACTIVE");
  EXPECT_THAT(minutes, ElementsAre(15, 20, 25));
}

TEST_F(Waiting, JudgesEachStateByItsList) {
  struct Case {
    std::vector<std::string_view> pending, target, failed;
    std::optional<WaitEnded::Reason> reason;  // None: the last state is reached.
    size_t reads;
  };
  const Case cases[] = {
      {{}, {"ACTIVE"}, {"FAILED"}, std::nullopt, 3},              // Every other state is pending.
      {{}, {"ACTIVE"}, {"PENDING"}, WaitEnded::kFailedState, 2},  // A failure named is one.
      {{"NEW"}, {"ACTIVE"}, {}, WaitEnded::kUnexpectedState, 2},  // Neither pending nor a target.
      {{"NEW", "PENDING"}, {}, {}, std::nullopt, 3},              // Every other state is a target.
      {{"NEW"}, {}, {"PENDING"}, WaitEnded::kFailedState, 2},
  };
  for (const Case& test : cases) {
    size_t reads = 0;
    Waiter waiter = Reading({"NEW", "PENDING", "ACTIVE"}, [&] { return ++reads; });
    waiter.pending = test.pending, waiter.target = test.target, waiter.failed = test.failed;
    const Result<std::string> reached = WaitFor(ctx, waiter);
    EXPECT_EQ(reads, test.reads);
    if (!test.reason) {
      EXPECT_EQ(Outcome(reached), "ok");
      continue;
    }
    ASSERT_TRUE(reached.As<WaitEnded>());
    EXPECT_EQ(reached.As<WaitEnded>()->reason, *test.reason);
    EXPECT_EQ(reached.As<WaitEnded>()->status, "PENDING");
  }
}

TEST_F(Waiting, AKnownStateIsJudgedBeforeAnyRefresh) {
  Waiter waiter = Reading({"ACTIVE"}, [&] { return Attempt(); });
  waiter.target = {"ACTIVE"}, waiter.failed = {"FAILED"};
  waiter.known = "ACTIVE";
  EXPECT_EQ(Outcome(WaitFor(ctx, waiter)), "ok");
  waiter.known = "FAILED";
  EXPECT_EQ(Outcome(WaitFor(ctx, waiter)), "failed state FAILED");
  EXPECT_THAT(minutes, ElementsAre());
  waiter.known = "PENDING";
  EXPECT_EQ(Outcome(WaitFor(ctx, waiter)), "ok");
  EXPECT_THAT(minutes, ElementsAre(0));
}

TEST(WaitFor, TellsWhyItEndedAndTheLastStateSeen) {
  struct Case {
    const char* name;
    std::vector<std::string> states;
    std::optional<Duration> timeout;
    Duration refresh_takes;  // Of the clock's time.
    bool cancel_in_refresh;
    WaitEnded::Reason reason;
    std::string text, status;
  };
  const Case cases[] = {
      {"deadline", {"NEW", "PENDING"}, 12min, 0s, false, WaitEnded::kDeadline, "context deadline exceeded", "PENDING"},
      {"failed refresh", {"NEW", "!"}, std::nullopt, 0s, false, WaitEnded::kRefreshFailed, "busy", "NEW"},
      {"refresh cut by the deadline", {"NEW", "!"}, 5min + 30s, 1min, false, WaitEnded::kDeadline, "busy", "NEW"},
      {"cancelled", {"NEW"}, std::nullopt, 0s, true, WaitEnded::kCanceled, "context canceled", "NEW"},
  };
  for (const Case& test : cases) {
    const auto clock = std::make_shared<test::SkippingClock>();
    std::stop_source stop;
    Context ctx = Context(clock).WithCancel(stop.get_token());
    if (test.timeout) ctx = ctx.WithTimeout(*test.timeout);
    size_t reads = 0;
    Waiter waiter = Reading(test.states, [&] {
      if (reads > 0) clock->SleepUntil(clock->Now() + std::chrono::floor<Time::duration>(test.refresh_takes), {});
      if (test.cancel_in_refresh) stop.request_stop();
      return ++reads;
    });
    waiter.target = {"ACTIVE"};
    const Result<std::string> reached = WaitFor(ctx, waiter);
    EXPECT_EQ(Outcome(reached), test.text) << test.name;
    ASSERT_TRUE(reached.As<WaitEnded>()) << test.name;
    const WaitEnded& ended = *reached.As<WaitEnded>();
    EXPECT_EQ(ended.reason, test.reason) << test.name;
    EXPECT_EQ(ended.status, test.status) << test.name;
    const bool busy = test.text == "busy";
    EXPECT_EQ(ended.refresh_failure.has_value(), busy) << test.name;
    EXPECT_EQ(reached.Is(ErrBusy), busy) << test.name;
    EXPECT_EQ(reached.As<Busy>() != nullptr, busy) << test.name;
    EXPECT_EQ(reached.Is(ErrDeadlineExceeded), test.reason == WaitEnded::kDeadline) << test.name;
    EXPECT_EQ(reached.Is(ErrCanceled), test.reason == WaitEnded::kCanceled) << test.name;
  }
}

TEST_F(Waiting, WaitsUntilACheckSaysYes) {
  const auto checks = [&](size_t yes_at) {
    return [&, yes_at]() -> Result<bool> {
      const size_t made = Attempt();
      if (made > yes_at) return Error::Of(Busy());
      return made == yes_at;
    };
  };
  EXPECT_EQ(Outcome(WaitUntil(ctx, {.interval = 5min, .reached = checks(3)})), "ok");
  EXPECT_THAT(minutes, ElementsAre(0, 5, 10));
  minutes.clear();
  EXPECT_EQ(Outcome(WaitUntil(ctx, {.interval = 5min, .wait_first = true, .known = true, .reached = checks(1)})), "ok");
  EXPECT_EQ(Outcome(WaitUntil(ctx, {.interval = 5min, .wait_first = true, .known = false, .reached = checks(1)})),
            "ok");
  EXPECT_THAT(minutes, ElementsAre(15));

  minutes.clear();
  const Status failed = WaitUntil(ctx, {.interval = 5min, .reached = checks(0)});
  EXPECT_EQ(Outcome(failed), "busy");
  EXPECT_TRUE(failed.As<Busy>() && failed.As<WaitEnded>());
  const Status late =
      WaitUntil(ctx.WithTimeout(12min), {.interval = 5min, .reached = [] { return Result<bool>(false); }});
  EXPECT_EQ(Outcome(late), "context deadline exceeded");
  EXPECT_TRUE(late.As<WaitEnded>() && late.As<WaitEnded>()->Interrupted());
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

// Each attempt looks first; a failed look is retried like a failed send, and what a look finds is taken unsent.
TEST_F(Waiting, SendsOnceWhatAnEarlierAttemptStarted) {
  std::vector<std::string> steps;
  bool started = false;
  const Result<int> taken = SendOnce<int>(
      ctx, {.first = 1min},
      [&]() -> Result<std::optional<int>> {
        steps.push_back("look");
        if (steps.size() == 3) return Errorf("{} look", ErrBusy);
        return started ? std::optional<int>(7) : std::nullopt;
      },
      [&]() -> Result<int> {
        steps.push_back("send");
        started = true;  // The platform acts, and the answer is lost.
        return Errorf("{} send", ErrBusy);
      });
  ASSERT_EQ(Outcome(taken), "ok");
  EXPECT_EQ(*taken, 7);
  EXPECT_THAT(steps, ElementsAre("look", "send", "look", "look"));
}

}  // namespace
}  // namespace orbisk
