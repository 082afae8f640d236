#include "tests/providers/tiercache/fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivate[] = "POST /tier-cache/v1/configurations/activate";

class TierCacheActivation : public TierCacheTest {
 protected:
  TierCacheActivation() { tier_cache.Add(); }

  // Of a configuration that Terraform does not manage.
  std::string Alone(const std::string& more = "", const std::string& revision = "99cb4b698778eb9c2e8c") const {
    return fmt::format("resource \"orbisk_tiercache_activation\" \"it\" {{\nconfig_id = {}\nrevision = \"{}\"\n{}\n}}",
                       first_id, revision, more);
  }
};

TEST_F(TierCacheActivation, WaitsUntilActiveAndIsOnlyForgotten) {
  ApplyOnly(Alone());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kGetOne),
              SizeIs(5));  // The look for one under way, two pending, one active, the read-back.
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "orbisk_tiercache_activation", "config_id": 5000000001})"));

  sandbox.ClearRequests();
  EXPECT_THAT(Apply(Alone(R"(timeouts { create = "1h" })")).Diagnostics, HasWarning("Update in Place"));
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(Stored()["status"], "ACTIVE");
}

TEST_F(TierCacheActivation, WaitsOutAFailureUntilItsTimeout) {
  sandbox.Inject(kGetOne, Fault::Answer(Ok({{"status", "FAILED"}})).Always());
  EXPECT_THAT(ApplyFails(Alone(R"(timeouts { create = "179s" })")),
              HasError("Reached Activation Timeout", "context deadline exceeded"));
  EXPECT_THAT(sandbox.Requests(kGetOne), SizeIs(4));
  EXPECT_EQ(State(kActivation), nullptr);

  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(Alone(R"(timeouts { update = "179s" })")), HasError("Reached Activation Timeout"));
  EXPECT_THAT(sandbox.Requests(kGetOne).size(), testing::AllOf(testing::Ge(236), testing::Le(241)));  // Four hours.
}

TEST_F(TierCacheActivation, AFailedUpdateKeepsThePriorState) {
  ApplyOnly(Alone());
  const json before = State(kActivation);
  const std::string next = Alone(R"(timeouts { update = "90s" })", "next");

  sandbox.Inject("POST /**", Fault::Status(409, "locked"));
  EXPECT_THAT(ApplyFails(next), HasError("Activating Configuration Failed", HasSubstr("locked")));

  tier_cache.PendingReads = 0;
  sandbox.Inject(kGetOne, Fault::Answer(Ok({{"status", "SAVED"}})).Skip(3));  // After the refresh, look and poll.
  EXPECT_THAT(ApplyFails(next), HasError("configuration 5000000001 became active, but no longer is"));

  sandbox.Inject(kGetOne, Fault::Status(500, "poll failed").Skip(2));  // After the refresh and the look.
  EXPECT_THAT(ApplyFails(next), HasError("could not read Config from API", HasSubstr("poll failed")));

  tier_cache.PendingReads = 2;
  EXPECT_THAT(ApplyFails(next), HasError("Reached Activation Timeout"));
  EXPECT_EQ(State(kActivation), before);
}

// The next apply waits for an activation whose wait was cut short, or takes it as it stands: it is sent once.
TEST_F(TierCacheActivation, AnActivationCutShortIsNotSentAgain) {
  tier_cache.PendingReads = 4;
  EXPECT_THAT(ApplyFails(Alone(R"(timeouts { create = "90s" })")), HasError("Reached Activation Timeout"));
  EXPECT_EQ(State(kActivation), nullptr);
  Apply(Alone());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(Stored()["status"], "ACTIVE");

  Stored()["status"] = "SAVED";  // Taken off elsewhere: the next apply activates it again, and Ctrl-C cuts it short.
  sandbox.ClearRequests();
  sandbox.Inject(kGetOne, Fault::Stall().Skip(2));  // The refresh and the look pass; the first poll hangs.
  terraform.Configure(Alone());
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kGetOne, 3);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, HasError(HasSubstr(""), HasSubstr("context canceled")));
  sandbox.ClearFaults();
  Apply(Alone());
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));

  sandbox.ClearRequests();  // The refresh finds it still under way; the look, active in the planned revision.
  sandbox.Inject(kGetOne, Fault::Answer(Ok({{"status", "IN_PROGRESS"}})));
  Apply(Alone());
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
}

// Terraform would refuse a state that holds another revision than planned, and count it as the provider's mistake.
TEST_F(TierCacheActivation, ARevisionThatThePlatformDoesNotHoldIsRefused) {
  const auto refused = HasError("Activating Configuration Failed",
                                "configuration 5000000001 is active in revision 99cb4b698778eb9c2e8c, not in stale");
  EXPECT_THAT(ApplyFails(Alone("", "stale")), refused);
  EXPECT_EQ(State(kActivation), nullptr);

  ApplyOnly(Alone());
  const json before = State(kActivation);
  EXPECT_THAT(ApplyFails(Alone(R"(timeouts { update = "1h" })", "stale")), refused);
  EXPECT_EQ(State(kActivation), before);
}

TEST_F(TierCacheActivation, ARefreshDropsAnInactiveConfigurationButNotAMissingOne) {
  ApplyOnly(Alone());
  Stored()["comments"] = "changed and activated elsewhere";
  EXPECT_EQ(Plan(Alone()), (Actions{{kActivation, "update"}}));
  Stored()["status"] = "SAVED";
  EXPECT_EQ(Plan(Alone()), (Actions{{kActivation, "create"}}));
  tier_cache.Configurations.clear();
  EXPECT_THAT(PlanFails(Alone()), HasError("could not read Config from API", HasSubstr("not-found")));
}

TEST_F(TierCacheActivation, AChangeThatKeepsTheRevisionIsActivatedByTheNextApply) {
  ApplyOnly(Configuration() + Activation());
  const std::string moved = Configuration({.traffic_type = "2"}) + Activation();
  EXPECT_EQ(ApplyOnly(moved).Planned, (Actions{{kConfiguration, "update"}}));
  EXPECT_EQ(Apply(moved).Planned, (Actions{{kActivation, "create"}}));
}

TEST_F(TierCacheActivation, AnotherConfigurationReplacesIt) {
  ApplyOnly(Alone());
  EXPECT_EQ(Apply(Configuration() + Activation()).Planned,
            (Actions{{kConfiguration, "create"}, {kActivation, "replace"}}));
  EXPECT_EQ(State(kActivation)["config_id"], TierCache::kFirstID + 1);
}

TEST_F(TierCacheActivation, ImportNeedsAnActiveConfiguration) {
  EXPECT_THAT(ImportFails(Alone(), kActivation, "one"),
              HasError("Activation Resource ID has incorrect Value", testing::HasSubstr("of the form 'configID'")));
  EXPECT_THAT(
      ImportFails(Alone(), kActivation, first_id),
      HasError("Import Failed", "configuration must be active prior to import; activate configuration instead"));

  // As the words say: the block's apply activates it, and an import then takes it.
  Apply(Alone());
  EXPECT_EQ(Stored()["status"], "ACTIVE");
  terraform.Forget(kActivation);
  Import(Alone(), kActivation, first_id);
}

}  // namespace
}  // namespace orbisk::test
