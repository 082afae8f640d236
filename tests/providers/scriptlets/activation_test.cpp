// A version kept live on a network, through Terraform.
#include "tests/providers/scriptlets/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Each test starts with one script on the platform, which has versions "1" and "2" and is not
// managed by Terraform unless a test configures it.
class ScriptActivation : public ScriptletsTest {
 protected:
  // The ID given here is 42, which the tests spell out in resource IDs, paths and messages.
  ScriptActivation() : id(scriptlets.Add("hello", {ScriptBundle(), ScriptBundle("v2")})) {}

  // The list must not be empty. The reference may dangle once another change is added, so call
  // this again after each apply instead of keeping the result.
  Scriptlets::Change& Latest(std::vector<Scriptlets::Change>& changes) { return changes.back(); }

  const int id;
};

TEST_F(ScriptActivation, IsReadBackAndDeactivatedOnDestroy) {
  Apply(ActivationOf(id, "2", R"(note = "first")"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "42:STAGING", "version": "2", "note": "first"})"));
  // A note that changes alone is no reason to activate again, so the plan must be empty.
  ExpectEmptyPlan(ActivationOf(id, "2", R"(note = "another")"));
  // A new note travels with a new version.
  Apply(ActivationOf(id, "1", R"(note = "second")"));
  // An assertion, because the next line reads the second request and would go past the end if
  // there were fewer.
  ASSERT_THAT(sandbox.Requests(kActivate), SizeIs(2));
  EXPECT_EQ(sandbox.Requests(kActivate)[1].Json(),
            json::parse(R"({"network": "STAGING", "version": "1", "note": "second"})"));

  sandbox.ClearRequests();
  Destroy();
  ASSERT_THAT(sandbox.Requests(kDeactivate), SizeIs(1));
  // The note comes from the state of the last apply, so it is "second" and not "first".
  EXPECT_EQ(sandbox.Requests(kDeactivate)[0].Json(),
            json::parse(R"({"network": "STAGING", "note": "second", "version": "1"})"));
  // The destroy must go on asking until the platform reports the end, not return once the request
  // is accepted.
  EXPECT_THAT(sandbox.Requests(kPollDeactivation), SizeIs(3));
  EXPECT_EQ(Latest(scriptlets.Deactivations).Record["status"], "COMPLETE");
}

// Warned of at plan, at the attribute, and refused at apply before anything is written; at a create and an update.
TEST_F(ScriptActivation, AnEmptyVersionIsWarnedOfAndRefusedBeforeAnyWrite) {
  // Run twice: first with no resource, so that the apply is a create, then with version 2 live, so
  // that it is an update.
  const auto each = [&] {
    EXPECT_THAT(PlanOutcome(ActivationOf(id, "")).Diagnostics,
                HasWarningAt("The apply will refuse this value: version: it is an empty text here, and the apply takes "
                             "only a value that is not empty",
                             "version "));
    const Diagnostics refused = ApplyFails(ActivationOf(id, ""));
    EXPECT_THAT(refused, HasErrorAt("value not found: version", "version "));
    EXPECT_THAT(refused,
                HasError("value not found: version",
                         "`version` is an empty text here, and the apply takes only a value that is not empty. It "
                         "stopped there, changing nothing."));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
  };
  each();
  Apply(ActivationOf(id, "2"));
  // The apply before this has written to the platform, and the second run expects no writes at
  // all.
  sandbox.ClearRequests();
  each();
  EXPECT_EQ(State(kActivation)["version"], "2");
}

TEST_F(ScriptActivation, TakesOverALiveOrPendingVersionWithoutActivatingIt) {
  // Made live on the platform directly, which sends no request. The apply has to find it and only
  // record it.
  scriptlets.Activate(id, "1", "STAGING");
  Apply(ActivationOf(id, "1"));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());

  // Keeps the next activation pending for longer than the five minutes that the apply may wait.
  scriptlets.PendingPolls = 1000;
  EXPECT_THAT(ApplyFails(ActivationOf(id, "2", R"(timeouts { default = "5m" })")),
              HasError("scriptlet activation: scriptlet activation timeout"));
  // The time-out must not record version 2, as the activation had not completed.
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": "1"})"));
  // The activation left by the failed apply is now close to its end, and the next apply should
  // wait for it.
  Latest(scriptlets.Activations).PollsLeft = 1;
  Apply(ActivationOf(id, "2", R"(timeouts { default = "5m" })"));
  // Requests have not been cleared since the start, so the one counted is that of the apply that
  // timed out; the last apply sent none.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": "2"})"));
}

TEST_F(ScriptActivation, ACtrlCWhilePendingLeavesTheActivationToTheNextApply) {
  scriptlets.PendingPolls = 1000;
  // Slow answers leave time for the interrupt to arrive while the apply is still waiting.
  sandbox.Inject(kPollActivation, Fault::Delay(std::chrono::seconds(1)).Always());
  terraform.Configure(ActivationOf(id, "1"));
  BackgroundRun run = terraform.StartApply();
  // A second poll shows that the first was answered with a pending status, so the apply is in its
  // waiting loop by now.
  sandbox.AwaitRequests(kPollActivation, 2);
  run.Interrupt();
  const Outcome stopped = run.Wait();
  EXPECT_THAT(stopped.Diagnostics,
              HasError("scriptlet activation: operation cancelled while waiting for scriptlet activation status"));
  // Nothing is saved, although the activation goes on at the platform. The next apply has to find
  // it there.
  EXPECT_EQ(State(kActivation), nullptr);

  // The delay holds for every poll until it is cleared, so it would slow down the next apply too.
  sandbox.ClearFaults();
  Latest(scriptlets.Activations).PollsLeft = 0;
  Apply(ActivationOf(id, "1"));
  // The one request is from the interrupted run; the second apply took its activation over.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
}

TEST_F(ScriptActivation, ChangesItsTimeOutsAlone) {
  Apply(ActivationOf(id, "1"));
  sandbox.ClearRequests();
  // Time-outs exist only in the state, so this update has to save them without sending anything
  // that changes the platform.
  Apply(ActivationOf(id, "1", R"(timeouts { default = "45m" })"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(State(kActivation)["timeouts"], HasMembers(R"([{"default": "45m"}])"));
}

TEST_F(ScriptActivation, AFailedActivationLeavesNoResource) {
  scriptlets.FinalStatus = "FAILED";
  EXPECT_THAT(ApplyFails(ActivationOf(id, "1")), HasError("scriptlet activation: scriptlet activation failure"));
  // With nothing in the state, the next apply starts again with a create.
  EXPECT_EQ(State(kActivation), nullptr);
}

TEST_F(ScriptActivation, IsForgottenWhenTheVersionIsDeactivatedAlready) {
  Apply(ActivationOf(id, "1"));
  // The destroy takes this error code to mean that its work is done and succeeds. SQX1031, in a
  // test below, makes it look for a deactivation to wait for instead.
  sandbox.Inject(kDeactivate, Fault::Answer(Problem(400, "gone", {{"errorCode", "SQX1032"}})));
  Destroy();
  EXPECT_EQ(State(kActivation), nullptr);
}

TEST_F(ScriptActivation, AwaitsADeactivationUnderWay) {
  Apply(ActivationOf(id, "1"));
  // Added to the platform's records directly, as if begun outside Terraform. The last value is the
  // number of polls that still find it pending: with 1, the first poll sees PENDING and the second
  // COMPLETE, hence the two requests below.
  scriptlets.Deactivations.push_back({{{"deactivationId", 99},
                                       {"scriptletId", id},
                                       {"version", "1"},
                                       {"network", "STAGING"},
                                       {"status", "PENDING"},
                                       {"createdTime", scriptlets.NextTime()}},
                                      1});
  Destroy();
  EXPECT_EQ(scriptlets.Deactivations.back().Record["status"], "COMPLETE");
  EXPECT_THAT(sandbox.Requests("GET /scriptlets/v1/ids/42/deactivations/99"), SizeIs(2));
}

// A read passes over a deactivation under way; a create or an update waits for it, and then finds nothing live.
TEST_F(ScriptActivation, OnlyAChangeAwaitsADeactivationUnderWay) {
  // The ID must differ from call to call, since the tests count the polls by the ID in the path.
  const auto Deactivating = [&](int deactivation, const std::string& network) {
    scriptlets.Deactivations.push_back({{{"deactivationId", deactivation},
                                         {"scriptletId", id},
                                         {"version", "1"},
                                         {"network", network},
                                         {"status", "PENDING"},
                                         {"createdTime", scriptlets.NextTime()}},
                                        1});
  };
  scriptlets.Activate(id, "1", "STAGING");
  Deactivating(99, "STAGING");
  // An import only reads, so it takes the version as still live and does not poll deactivation 99.
  Import(ActivationOf(id, "1"), kActivation, "42:STAGING");
  EXPECT_THAT(sandbox.Requests("GET /scriptlets/v1/ids/42/deactivations/99"), IsEmpty());

  scriptlets.Activate(id, "1", "PRODUCTION");
  Deactivating(100, "PRODUCTION");
  // Drops the requests of the import, so that the counts below belong to the apply alone.
  sandbox.ClearRequests();
  Apply(ActivationOf(id, "1", "", "PRODUCTION"));
  EXPECT_THAT(sandbox.Requests("GET /scriptlets/v1/ids/42/deactivations/100"), SizeIs(2));
  // Version 1 was live when the apply began, but not after the wait. Without a fresh look at what
  // is live, the apply would take it over and send no activation.
  ASSERT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  EXPECT_EQ(sandbox.Requests(kActivate)[0].Json()["network"], "PRODUCTION");
}

// The platform says that a deactivation is under way, but lists none to wait for.
TEST_F(ScriptActivation, IsKeptWhenTheDeactivationUnderWayCannotBeFound) {
  Apply(ActivationOf(id, "1"));
  // The answer is injected, so the platform's list of deactivations stays empty.
  sandbox.Inject(kDeactivate, Fault::Answer(Problem(400, "busy", {{"errorCode", "SQX1031"}})));
  EXPECT_THAT(DestroyFails(), HasError("scriptlet deactivation: version '1' is being deactivated on network "
                                       "'STAGING', but no deactivation of it was found"));
  // The resource stays in the state, so a later destroy can try again.
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": "1"})"));
}

TEST_F(ScriptActivation, ADeleteTimeOutForgetsItWithTwoWarnings) {
  Apply(ActivationOf(id, "1", R"(timeouts { delete = "3m" })"));
  // Set after the apply, so that only the deactivation hangs and the activation can complete.
  scriptlets.PendingPolls = 1000;
  // Running out of time is an error for an activation, but here it only warns: the destroy
  // succeeds and the resource leaves the state while the platform goes on.
  const Outcome destroyed = Destroy();
  EXPECT_THAT(destroyed.Diagnostics, HasWarning("scriptlet deactivation: scriptlet deactivation timeout"));
  EXPECT_THAT(destroyed.Diagnostics,
              HasWarning("Resource has been removed from the state, but deactivation is still ongoing on the server"));
  EXPECT_EQ(State(kActivation), nullptr);
}

TEST_F(ScriptActivation, RefusesWhatItCannotActivate) {
  // The network name is case-sensitive, and a wrong one is refused before any request is sent.
  EXPECT_THAT(ApplyFails(ActivationOf(id, "1", "", "staging")),
              HasError("expected network to be one of ['STAGING', 'PRODUCTION'], got staging"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";

  // Only the platform knows which versions exist, so this one is refused later, but still before
  // an activation is requested.
  EXPECT_THAT(ApplyFails(ActivationOf(id, "9")),
              HasError("scriptlet activation: version '9' is not valid for scriptlet with id=42"));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
}

// An activation of a script that does not exist stops the plan, and with it the destroy of every object of the
// configuration; the way out that its detail names gets past it.
TEST_F(ScriptActivation, OfAScriptThatDoesNotExistNamesTheWayPastIt) {
  // A second script, managed by Terraform, shows that the refusal also holds back the destroy of
  // objects that have nothing wrong with them.
  WriteBundle(ScriptBundle());
  Apply(Script());
  ASSERT_EQ(scriptlets.Scripts.size(), 2u);
  const std::string config = Script() + ActivationOf(77, "1");
  constexpr char kRefusal[] = "scriptlet activation: scriptlet with id=77 was not found";
  const testing::Matcher<const std::string&> way_out =
      testing::AllOf(testing::StartsWith("Set `scriptlet_id` to the ID of a script that exists, or remove its block."),
                     testing::HasSubstr("`terraform destroy -refresh=false`"));
  // The matcher for the way out is shared, so the plan and the destroy must give the same advice.
  EXPECT_THAT(PlanFails(config), HasError(testing::HasSubstr(kRefusal), way_out));
  terraform.Configure(config);
  // A plain destroy refreshes and plans first, so it meets the same refusal.
  EXPECT_THAT(terraform.Destroy().Diagnostics, HasError(testing::HasSubstr(kRefusal), way_out));
  EXPECT_EQ(scriptlets.Scripts.size(), 2u);
  // Without the refresh the missing script is not looked up, and the destroy goes through.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  // The script that is left is the one from the fixture, which Terraform does not manage.
  EXPECT_EQ(scriptlets.Scripts.size(), 1u);
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
}

// An activation that exists, moved to a script that does not: the change would replace it, so its words keep it by
// the script it has and name the destroy of it alone, which gets past the refusal, as the whole destroy does not.
TEST_F(ScriptActivation, MovedToAScriptThatDoesNotExistNamesTheDestroyOfItAlone) {
  // The state now holds script 42, which is what the advice names and what the targeted destroy
  // works on.
  Apply(ActivationOf(id, "1"));
  const std::string moved = ActivationOf(77, "1");
  const testing::Matcher<const std::string&> way_out = testing::AllOf(
      testing::StartsWith("Set `scriptlet_id` back to 42, or to the ID of another script that exists, to keep this "
                          "activation. A replacement does not get past it."),
      testing::HasSubstr("`terraform destroy -target=<its address> -refresh=false` destroys the activation"));
  EXPECT_THAT(PlanFails(moved), HasError(testing::HasSubstr("scriptlet with id=77 was not found"), way_out));
  terraform.Configure(moved);
  EXPECT_THAT(terraform.Destroy().Diagnostics, HasError(testing::HasSubstr("was not found"), way_out));
  sandbox.ClearRequests();
  // The target limits the destroy to the activation. It must be deactivated for real, not only
  // dropped from the state, as the request below shows.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kActivation), "-refresh=false"}).Succeeded());
  EXPECT_THAT(sandbox.Requests(kDeactivate), SizeIs(1));
  EXPECT_TRUE(State(kActivation).is_null());
}

TEST_F(ScriptActivation, IsImportedByScriptAndNetwork) {
  scriptlets.Activate(id, "2", "PRODUCTION");
  // The import ID has no version in it; version 2 has to come from what is live on the network.
  Import(ActivationOf(id, "2", "", "PRODUCTION"), kActivation, "42:PRODUCTION");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "42:PRODUCTION", "scriptlet_id": 42, "version": "2"})"));

  // In turn: too few parts, too many, a script ID that is no number, and a network in lower case.
  for (const auto& [import_id, message] : std::vector<std::pair<std::string, std::string>>{
           {"42", "invalid import id '42' - colon-separated list of scriptlet ID and network has to be supplied"},
           {"42:STAGING:x", "invalid import id '42:STAGING:x'"},
           {"abc:STAGING", "scriptlet id must be an integer, got 'abc'"},
           {"42:staging", "network must be 'STAGING' or 'PRODUCTION', got 'staging'"}}) {
    sandbox.ClearRequests();
    EXPECT_THAT(ImportFails(ActivationOf(id, "2"), kActivation, import_id), HasError(message)) << import_id;
    // The ID must be refused from its text alone, without asking the platform about any script.
    EXPECT_THAT(sandbox.Requests("* /scriptlets/v1/ids/**"), IsEmpty()) << import_id;
  }
}

TEST_F(ScriptActivation, ReadFailsWhenNoVersionIsLive) {
  Apply(ActivationOf(id, "1"));
  // Complete and later than the activation, so version 1 is no longer live. Zero means that no
  // poll would find it pending.
  scriptlets.Deactivations.push_back({{{"deactivationId", 99},
                                       {"scriptletId", id},
                                       {"version", "1"},
                                       {"network", "STAGING"},
                                       {"status", "COMPLETE"},
                                       {"createdTime", scriptlets.NextTime()}},
                                      0});
  // The read reports an error instead of dropping the resource, so the plan does not quietly
  // propose a new activation, and the state keeps version 1.
  EXPECT_THAT(PlanFails(ActivationOf(id, "1")),
              HasError("scriptlet activation read: no version active on network 'STAGING' for scriptlet with id=42"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": "1"})"));
}

// A failed activation after a complete one leaves nothing live; a deactivation counts only when it came later.
TEST_F(ScriptActivation, TheNewestActivationDecidesAlone) {
  scriptlets.Activate(id, "1", "STAGING");
  scriptlets.Activate(id, "1", "STAGING");
  // The newer of the two has failed. If the older, complete one were counted, the apply would take
  // version 1 for live and send nothing.
  Latest(scriptlets.Activations).Record["status"] = "FAILED";
  Apply(ActivationOf(id, "1"));
  // The two activations above were made on the platform directly and are not among the requests.
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));

  // A deactivation made in the same second as the activation does not end it.
  scriptlets.Deactivations.push_back({{{"deactivationId", 99},
                                       {"scriptletId", id},
                                       {"version", "1"},
                                       {"network", "STAGING"},
                                       {"status", "COMPLETE"},
                                       {"createdTime", Latest(scriptlets.Activations).Record["createdTime"]}},
                                      0});
  ExpectEmptyPlan(ActivationOf(id, "1"));

  // The order of activations and deactivations rests on these times, so one that cannot be read is
  // an error and not a guess.
  Latest(scriptlets.Activations).Record["createdTime"] = "not a time";
  EXPECT_THAT(PlanFails(ActivationOf(id, "1")), HasError("scriptlet activation read: failed to parse activation time"));
}

TEST_F(ScriptActivation, UpgradesTheStateOfTheFirstSchema) {
  // The version must be live, or the refresh would fail before the upgraded state could be
  // compared.
  scriptlets.Activate(id, "1", "STAGING");
  // The 0 is the schema version of the seeded state. Here timeouts is a single object, while the
  // current state holds a list with one block, and the upgrade has to turn one into the other.
  terraform.Seed(kActivation,
                 {{"id", "42:STAGING"},
                  {"scriptlet_id", id},
                  {"version", "1"},
                  {"network", "STAGING"},
                  {"activation_id", 7},
                  {"timeouts", {{"default", "45m"}, {"delete", nullptr}}}},
                 0);
  // An empty plan shows that the 45 minutes came through the upgrade; had they been lost, the plan
  // would have a change.
  ExpectEmptyPlan(ActivationOf(id, "1", R"(timeouts { default = "45m" })"));
  EXPECT_THAT(sandbox.Requests(kActivate), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
