// The choice of the version to write to and to read, called directly over a session onto the sandbox, with the
// response cache switched on as the provider's configuration does by default.
#include <gmock/gmock.h>

#include <thread>

#include "core/cache.h"
#include "providers/appsec/common/config_version.h"
#include "tests/support/client/fixture.h"
#include "tests/support/sandbox/appsec/appsec.h"

namespace orbisk::appsec_provider {
namespace {

using test::Appsec;
using test::Fault;
using testing::SizeIs;

constexpr char kClone[] = "POST /appsec/v1/configs/{id}/versions";
constexpr char kRead[] = "GET /appsec/v1/configs/{id}";

// The cache switch belongs to the whole process, so the constructor turns it on and the destructor
// turns it off again for the tests that follow.
class AppsecVersions : public test::ClientTest {
 protected:
  AppsecVersions() {
    cache::Enable(true);
    static int next = 70000;  // Cache entries outlive a test, so each test has configurations of its own.
    // The first test starts at 70100 and the next at 70200, which leaves a hundred numbers for
    // each before they would meet.
    appsec.NextConfigID = next += 100;
  }
  ~AppsecVersions() override { cache::Enable(false); }

  // A configuration whose latest version is `latest`, with those versions active.
  int Configuration(int latest, int staging, int production) {
    // Add gives version 1, and each clone is made from the one before it: for a latest of 5, from
    // 1 up to 4. A 0 for staging or production means active nowhere on that network.
    const int id = appsec.Add("site");
    for (int version = 2; version <= latest; ++version) appsec.Clone(id, version - 1);
    if (staging) appsec.MakeActive(id, staging, "STAGING");
    if (production) appsec.MakeActive(id, production, "PRODUCTION");
    sandbox.ClearRequests();
    return id;
  }

  Appsec appsec{sandbox};
  const Meta meta{std::make_shared<const session::Session>(SessionOptions()), Logger(), "test"};
};

TEST_F(AppsecVersions, WritesGoToTheLatestVersionWhileItIsActiveNowhere) {
  const int id = Configuration(5, 4, 3);
  // Versions 4 and 3 are the active ones, so 5 is free to write to. The second call is answered
  // from the cache, which is why one request is expected for both.
  EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 5);
  EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 5);
  EXPECT_THAT(sandbox.Requests(), SizeIs(1));

  const int idle = Configuration(2, 0, 0);
  EXPECT_EQ(*getModifiableConfigVersion(ctx, idle, "test", meta), 2);
}

TEST_F(AppsecVersions, AnActiveLatestVersionIsClonedOnceAndTheCloneIsReadToo) {
  // Being active on one network is enough to make a version unwritable, whichever of the two it
  // is.
  for (const auto& [staging, production] : {std::pair(5, 0), std::pair(0, 5)}) {
    const int id = Configuration(5, staging, production);
    EXPECT_EQ(*getLatestConfigVersion(ctx, id, meta), 5);
    EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 6);
    EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 6);
    EXPECT_EQ(*getLatestConfigVersion(ctx, id, meta), 6);  // Though 5 was cached before.
    EXPECT_THAT(sandbox.Requests(kClone), SizeIs(1));
    // The four calls above cost two reads and one clone. The counts start anew in each round
    // because Configuration clears the requests.
    EXPECT_THAT(sandbox.Requests(kRead), SizeIs(2));
  }
}

TEST_F(AppsecVersions, ConcurrentWritersCloneOnce) {
  const int id = Configuration(1, 1, 0);
  std::vector<std::jthread> writers;
  // The vector has its full size before a thread starts: each thread writes through a reference to
  // its own element, which growth would invalidate.
  std::vector<int> chosen(20);
  for (int& version : chosen) {
    writers.emplace_back([&] { version = *getModifiableConfigVersion(ctx, id, "test", meta); });
  }
  // Destroying a jthread joins it, so chosen is complete when it is read next.
  writers.clear();
  EXPECT_THAT(chosen, testing::Each(2));
  EXPECT_THAT(sandbox.Requests(kClone), SizeIs(1));
}

TEST_F(AppsecVersions, AFailedCloneIsTriedAgain) {
  const int id = Configuration(1, 0, 1);
  // The fault hits one request. The failure must not be cached as the answer, or the second call
  // could not reach version 2.
  sandbox.Inject(kClone, Fault::Status(500, "no room"));
  EXPECT_THAT(getModifiableConfigVersion(ctx, id, "test", meta).error().Text(), testing::HasSubstr("no room"));
  EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 2);
  // The failed attempt and the successful one.
  EXPECT_THAT(sandbox.Requests(kClone), SizeIs(2));
}

TEST_F(AppsecVersions, WithTheCacheOffEveryCallAsks) {
  // Undoes what the constructor switched on.
  cache::Enable(false);
  const int id = Configuration(3, 3, 0);
  EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 4);
  EXPECT_EQ(*getModifiableConfigVersion(ctx, id, "test", meta), 4);  // The clone is active nowhere.
  EXPECT_EQ(*getLatestConfigVersion(ctx, id, meta), 4);
  EXPECT_THAT(sandbox.Requests(kRead), SizeIs(3));
  // Cloning moves no activation: staging stays on 3 though 4 is now the latest.
  EXPECT_EQ((*getActiveConfigVersions(ctx, id, meta)).staging, 3);
}

}  // namespace
}  // namespace orbisk::appsec_provider
