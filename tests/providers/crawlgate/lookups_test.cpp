// The cached lookups, called directly over a session onto the sandbox: one list request per kind, policy and
// version while the cache is on, and one request per object while it is off.
#include <gmock/gmock.h>

#include <thread>

#include "core/cache.h"
#include "providers/crawlgate/lookups.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"
#include "tests/support/sandbox/appsec/appsec.h"
#include "tests/support/sandbox/crawlgate/crawlgate.h"

namespace orbisk::crawlgate_provider {
namespace {

using test::json;
using test::Outcome;
using testing::SizeIs;

// Each test looks up documents through `meta`, whose session leads to the sandbox, then counts the
// requests that arrived there. The cache switch outlives a test object, so the constructor turns
// it on and the destructor turns it off again, even after a test that has already done so.
class Lookups : public test::ClientTest {
 protected:
  Lookups() {
    cache::Enable(true);
    // Set before `Add`, so that "site" becomes configuration 42, which the requests from `Policy`
    // name.
    appsec.NextConfigID = 42;
    appsec.Add("site");
  }
  ~Lookups() override { cache::Enable(false); }

  // The detection actions of a policy of its own, since entries outlive a test.
  crawlgate::Request Policy(const json& actions) {
    // Static, so the number goes on rising across tests: the first call gives "p1", the next "p2",
    // and no test meets a list cached by an earlier one.
    static int next = 0;
    const std::string policy = "p" + std::to_string(++next);
    crawlgate.Objects(42, 1, "security-policies/" + policy + "/bot-detection-actions") = actions;
    sandbox.ClearRequests();
    return {.ConfigID = 42, .Version = 1, .SecurityPolicyID = policy};
  }

  // `request` is a copy, so a test can reuse one policy with several IDs.
  Result<Json> Detection(crawlgate::Request request, std::string id) {
    request.ID = std::move(id);
    return LookUp(ctx, Lookup::getBotDetectionAction, request, meta);
  }

  // Declared before `crawlgate`, which is constructed from it.
  test::Appsec appsec{sandbox};
  test::Crawlgate crawlgate{sandbox, appsec};
  const Meta meta{std::make_shared<const session::Session>(SessionOptions()), Logger(), "test"};
};

// Holds the awkward entries: an ID that is a number, an entry without an ID, and "d1" twice with
// different actions.
const json kActions = json::parse(R"([{"detectionId": 7, "action": "number"}, {"action": "none"},
  {"detectionId": "d1", "action": "first"}, {"detectionId": "d2", "action": "monitor"},
  {"detectionId": "d1", "action": "second"}])");

TEST_F(Lookups, FetchAPolicysListOnceAndTakeTheFirstMatch) {
  const crawlgate::Request policy = Policy(kActions);
  EXPECT_EQ(Detection(policy, "d1")->Dump(), R"({"action":"first","detectionId":"d1"})");
  EXPECT_EQ(Detection(policy, "d2")->Dump(), R"({"action":"monitor","detectionId":"d2"})");
  // The text "7" does not match the number 7, and "D1" does not match "d1".
  EXPECT_EQ(Outcome(Detection(policy, "7")), "BotDetectionAction with id: 7 does not exist");
  EXPECT_EQ(Outcome(Detection(policy, "D1")), "BotDetectionAction with id: D1 does not exist");
  // The two misses are answered from the cached list as well, so four lookups cost one request.
  EXPECT_THAT(sandbox.Requests(), SizeIs(1));

  // Another version, or another kind, is another entry.
  crawlgate::Request other_kind = policy;
  other_kind.ID = "c1";
  EXPECT_EQ(Outcome(LookUp(ctx, Lookup::getCustomBotCategoryAction, other_kind, meta)),
            "CustomBotCategoryAction with id: c1 does not exist");
  EXPECT_THAT(sandbox.Requests(), SizeIs(2));
}

TEST_F(Lookups, AskForTheObjectItselfWhileTheCacheIsOff) {
  cache::Enable(false);
  const crawlgate::Request policy = Policy(kActions);
  EXPECT_EQ(Detection(policy, "d2")->Dump(), R"({"action":"monitor","detectionId":"d2"})");
  // With the cache off the error is the platform's own reply, not the "does not exist" text of a
  // search through the list.
  EXPECT_THAT(Outcome(Detection(policy, "d9")), testing::StartsWith("Title: Not Found;"));
  EXPECT_THAT(sandbox.Requests(), SizeIs(2));
  EXPECT_EQ(sandbox.Requests().back().Target, "/appsec/v1/configs/42/versions/1/security-policies/" +
                                                  policy.SecurityPolicyID + "/bot-detection-actions/d9");
}

TEST_F(Lookups, ThatMissTogetherMakeOneRequest) {
  const crawlgate::Request policy = Policy(kActions);
  std::vector<std::thread> threads;
  // A thread that starts late finds the entry already there, so the count below holds however the
  // four interleave.
  for (int i = 0; i < 4; ++i) threads.emplace_back([&] { EXPECT_EQ(Outcome(Detection(policy, "d2")), "ok"); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(sandbox.Requests(), SizeIs(1));
}

TEST_F(Lookups, OfACatalogueGiveOneEntryOfANameWhileCachingAndAllOtherwise) {
  crawlgate.Categories = json::parse(R"({"categories": [{"categoryName": "Bots", "categoryId": "a"},
    {"categoryName": "Crawlers", "categoryId": "b"}, {"categoryName": "Bots", "categoryId": "c"}]})");
  const auto look = [&](std::string name) {
    const auto list = LookUpCatalogue(ctx, Lookup::getOrbiskBotCategoryList, {.ID = std::move(name)}, meta);
    return list.ok() ? *Encode(*list) : Outcome(list);
  };
  EXPECT_EQ(look("Bots"), R"({"categories":[{"categoryId":"a","categoryName":"Bots"}]})");
  // Names match by exact case, and no match encodes as null rather than as an empty list.
  EXPECT_EQ(look("bots"), R"({"categories":null})");
  // An empty name filters nothing, and is served from the same entry as the two lookups before it.
  EXPECT_EQ(look(""),
            R"({"categories":[{"categoryId":"a","categoryName":"Bots"},{"categoryId":"b","categoryName":"Crawlers"},)"
            R"({"categoryId":"c","categoryName":"Bots"}]})");
  EXPECT_THAT(sandbox.Requests(), SizeIs(1));

  cache::Enable(false);
  // Now both entries named "Bots" come back, "a" and "c", where the cached lookup stopped at "a".
  EXPECT_EQ(look("Bots"),
            R"({"categories":[{"categoryId":"a","categoryName":"Bots"},{"categoryId":"c","categoryName":"Bots"}]})");
}

}  // namespace
}  // namespace orbisk::crawlgate_provider
