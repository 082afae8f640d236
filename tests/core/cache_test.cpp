#include "core/cache.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "tests/support/skipping_clock.h"

namespace orbisk::cache {
namespace {

// The cache belongs to the process, so each test keeps to a bucket of its own.
class Cache : public testing::Test {
 protected:
  Cache() { Enable(true); }
  ~Cache() override { Enable(false); }

  const Context ctx{std::make_shared<test::SkippingClock>()};
  const std::string bucket = testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(Cache, GivesTheLastValueOfThatKeyInThatBucket) {
  ASSERT_TRUE(Set(ctx, bucket, "k", 1).ok());
  ASSERT_TRUE(Set(ctx, bucket, "k", 2).ok());
  EXPECT_EQ(Get<int>(ctx, bucket, "k").ValueOr(0), 2);
  EXPECT_TRUE(Get<int>(ctx, bucket, "other").Is(ErrCacheEntryNotFound));
  EXPECT_TRUE(Get<int>(ctx, "other", "k").Is(ErrCacheEntryNotFound));
}

TEST_F(Cache, AnEntryLivesTenMinutesHoweverOftenItIsRead) {
  ASSERT_TRUE(Set(ctx, bucket, "k", 1).ok());
  ASSERT_TRUE(ctx.Sleep(9min).ok());
  EXPECT_TRUE(Get<int>(ctx, bucket, "k").ok());
  ASSERT_TRUE(ctx.Sleep(2min).ok());
  EXPECT_TRUE(Get<int>(ctx, bucket, "k").Is(ErrCacheEntryNotFound));
}

TEST_F(Cache, SwitchedOffItNeitherGivesNorTakes) {
  ASSERT_TRUE(Set(ctx, bucket, "k", 1).ok());
  Enable(false);
  EXPECT_TRUE(Get<int>(ctx, bucket, "k").Is(ErrCacheDisabled));
  EXPECT_TRUE(Set(ctx, bucket, "k", 2).Is(ErrCacheDisabled));
  Enable(true);
  EXPECT_EQ(Get<int>(ctx, bucket, "k").ValueOr(0), 1);
}

TEST_F(Cache, ReportsWhatItCannotEncodeOrDecode) {
  const Status stored = Set(ctx, bucket, "k", std::nan(""));
  ASSERT_FALSE(stored.ok());
  EXPECT_THAT(stored.error().Text(), testing::StartsWith("failed to marshal object to cache: "));
  EXPECT_TRUE(Get<double>(ctx, bucket, "k").Is(ErrCacheEntryNotFound));

  ASSERT_TRUE(Set(ctx, bucket, "k", std::string("text")).ok());
  const Result<int> number = Get<int>(ctx, bucket, "k");
  EXPECT_FALSE(number.ok() || number.Is(ErrCacheEntryNotFound));
}

TEST_F(Cache, ServesManyThreadsAtOnce) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 8; ++thread) {
    threads.emplace_back([this, thread] {
      for (int n = 0; n < 2000; ++n) {
        const std::string key = fmt::format("{}/{}", thread, n);
        ASSERT_TRUE(Set(ctx, bucket, key, n).ok());
        ASSERT_EQ(Get<int>(ctx, bucket, key).ValueOr(-1), n);
      }
    });
  }
}

}  // namespace
}  // namespace orbisk::cache
