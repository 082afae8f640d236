/*
 * Follows an include activation through create, update, destroy, import and refresh, and above all
 * through runs that are cut short. Activations live in the sandbox's `ledger`, where a request
 * adds an entry that stays pending for a set number of polls; the provider sends, polls until it
 * ends, and lists again at the close. The main rule is that an unfinished activation is found
 * again and waited for, not sent twice, and that the failed run stores nothing. Tests show it by
 * counting requests to kSend. Faults count matching requests, so a Skip() depends on how often the
 * provider lists and polls.
 */
#include "tests/providers/property/include_fixture.h"

namespace orbisk::test {
namespace {

using delivery::Ledger;
using testing::AllOf;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kSend[] = "POST /propctl/v1/includes/{include}/activations";
constexpr char kList[] = "GET /propctl/v1/includes/{include}/activations";
constexpr char kPoll[] = "GET /propctl/v1/includes/{include}/activations/{activation}";
// The quotes belong to the value: settings such as this one and `emails` are written as HCL
// expressions.
constexpr char kProduction[] = R"("PRODUCTION")";

std::string Config(const IncludeActivationSettings& settings = {}) { return IncludeActivationConfig(settings); }

class IncludeActivation : public PropertyTest {
 protected:
  // Adds version 2 to the include. `versions` is already bound here, since member initializers run
  // before the constructor's body and `platform` belongs to the base class.
  IncludeActivation() { versions.CreateFrom(1); }

  delivery::History& versions = platform.includes.Add("shared").Versions;
  delivery::IncludeActivations& ledger = platform.include_activations;
};

TEST_F(IncludeActivation, ActivatesMovesAndDeactivates) {
  ledger.PendingPolls = 3;
  sandbox.Inject(kPoll, Fault::Status(404).Times(2));  // Accepted, but not listed yet.
  Apply(Config({.more = R"(note = "first")"}));
  ASSERT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_EQ(ledger.All[0].Body, json::parse(R"({"activationType": "ACTIVATE", "includeVersion": 1, "network": "STAGING",
    "note": "first", "notifyEmails": ["ops@example.com"], "acknowledgeAllWarnings": false, "ignoreHttpErrors": true})"));
  EXPECT_EQ(versions.ActiveOn("STAGING"), 1);
  const json state = State(kIncludeActivation);
  EXPECT_THAT(state, HasMembers(R"({"id": "ctr_1-ABC:grp_10:inc_1:STAGING", "include_id": "inc_1", "version": 1})"));
  EXPECT_THAT(state["validations"].get<std::string>(),
              testing::StartsWith(R"({"validationSummary":{"completePercent":100,"hasValidationError":false,)"));

  Apply(Config({.version = "2",
                .emails = R"(["dev@example.com"])",
                .more = "note = \"second\"\nauto_acknowledge_rule_warnings = true"}));
  EXPECT_THAT(ledger.All.back().Body, HasMembers(R"({"includeVersion": 2, "note": "second",
    "notifyEmails": ["dev@example.com"], "acknowledgeAllWarnings": true})"));
  EXPECT_EQ(versions.ActiveOn("STAGING"), 2);

  Destroy();
  // Two activations and the deactivation, which is an entry of its own and names the version
  // active at the time.
  EXPECT_THAT(ledger.All, SizeIs(3));
  EXPECT_THAT(ledger.All.back().Body, HasMembers(R"({"activationType": "DEACTIVATE", "includeVersion": 2})"));
  EXPECT_EQ(versions.ActiveOn("STAGING"), std::nullopt);
}

TEST_F(IncludeActivation, WithoutANewVersionNothingIsSent) {
  // Someone else's activation, already done, which the first apply takes over. Its note of one
  // space is stored as empty, and a new note alone plans no change.
  ledger.Complete({.Owner = "inc_1", .Body = {{"notifyEmails", {"ops@example.com"}}, {"note", " "}}});
  ApplyOnly(Config());
  EXPECT_EQ(State(kIncludeActivation)["note"], "");
  ExpectEmptyPlan(Config({.more = R"(note = "other")"}));
  EXPECT_EQ(Apply(Config({.more = R"(timeouts { default = "1h" })"})).Planned,
            (Actions{{kIncludeActivation, "update"}}));
  // A record given where there was none is only stored, for the next activation or the deactivation.
  const std::string record = "compliance_record {\nnoncompliance_reason_emergency {}\n}\n";
  Apply(Config({.more = record}));
  const Refusal refusal{
      "attributes such as 'notify_emails', 'auto_acknowledge_rule_warnings', 'compliance_record' cannot be updated "
      "after resource creation without 'version' attribute modification",
      "Configure these as the state holds them, or change `version` too: the activation of another version sends "
      "them all."};
  // Each configuration in the loop differs from the state in one attribute: the e-mail addresses,
  // the acknowledgement, or the reason in a record that the state already holds.
  const std::string emails = Config({.emails = R"(["dev@example.com"])", .more = record});
  for (const std::string& config : {emails, Config({.more = record + "auto_acknowledge_rule_warnings = true"}),
                                    Config({.more = "compliance_record {\nnoncompliance_reason_other {}\n}"})}) {
    ExpectRefusedByTheApply(config, kIncludeActivation, {refusal});
  }
  // Another network is another activation, which takes them all.
  EXPECT_THAT(PlanOutcome(Config({.network = kProduction, .emails = R"(["dev@example.com"])", .more = record})),
              AllOf(Field(&Outcome::Planned, Actions{{kIncludeActivation, "replace"}}),
                    Field(&Outcome::Diagnostics, IsEmpty())));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // A destroy plans the configuration first, and goes on.
  terraform.Configure(emails);
  Destroy();
  EXPECT_EQ(versions.ActiveOn("STAGING"), std::nullopt);
}

TEST_F(IncludeActivation, EachTimeOutLeavesTheStateAndIsResumed) {
  const auto config = [](std::string version) {
    return Config({.version = std::move(version), .more = R"(timeouts { default = "150s" })"});
  };
  const auto timed_out = HasError("timeout waiting for activation status: current status: PENDING");
  ledger.PendingPolls = 5;  // An apply has time for four reads.
  // Trace of one activation: the first apply uses four of its five pending polls and fails, and
  // the next finds it, uses the fifth and sees it end.
  EXPECT_THAT(ApplyFails(config("1")), timed_out);
  // A create that times out stores nothing, not even a tainted resource, so the next run is a
  // create again.
  EXPECT_EQ(State(kIncludeActivation), nullptr);
  ApplyOnly(config("1"));

  EXPECT_THAT(ApplyFails(config("2")), timed_out);
  EXPECT_EQ(State(kIncludeActivation)["version"], 1);
  ApplyOnly(config("2"));
  EXPECT_EQ(State(kIncludeActivation)["version"], 2);

  EXPECT_THAT(DestroyFails(), timed_out);
  EXPECT_EQ(State(kIncludeActivation)["version"], 2);
  Destroy();
  // One request each for version 1, version 2 and the deactivation, though six runs were needed.
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(3));
  EXPECT_EQ(versions.ActiveOn("STAGING"), std::nullopt);
}

TEST_F(IncludeActivation, WhatWentOutWithAnUnfinishedActivationIsNoChangeLater) {
  const std::string second = Config({.version = "2", .more = R"(
    auto_acknowledge_rule_warnings = true
    compliance_record {
      noncompliance_reason_emergency {}
    }
    timeouts { default = "150s" })"});
  ApplyOnly(Config());
  ledger.PendingPolls = Ledger::kForever;
  EXPECT_THAT(ApplyFails(second), HasError("timeout waiting"));
  EXPECT_EQ(State(kIncludeActivation)["version"], 1);
  ledger.Settle();
  // The refresh now finds version 2 while the state lacks the record and the acknowledgement that
  // went with it. Taken for a change without a new version, they would be refused.
  Apply(second);
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(2));
}

// Each write lists the activations twice before its request. A refresh lists them once.
TEST_F(IncludeActivation, OnceItIsDoneAFailureIsOnlyAWarning) {
  const auto warned = HasWarning("list include activations");
  // A create has no refresh: lists one and two come before the request, the third belongs to the
  // closing wait, and the fourth fails.
  sandbox.Inject(kList, Fault::Status(500).Skip(3));  // The closing read.
  EXPECT_THAT(Apply(Config()).Diagnostics, warned);
  EXPECT_FALSE(Tainted(kIncludeActivation));

  // An update refreshes first, so the same Skip(3) covers the refresh and the two lists before the
  // request and hits one step earlier.
  sandbox.Inject(kList, Fault::Status(500).Skip(3));  // The closing wait.
  EXPECT_THAT(ApplyOnly(Config({.version = "2"})).Diagnostics, warned);
  EXPECT_EQ(State(kIncludeActivation)["version"], 2);

  sandbox.Inject(kList, Fault::Status(500).Skip(3));
  EXPECT_THAT(Destroy().Diagnostics, warned);
  // The destroy counts as done: a warning must not keep a deactivated include in the state.
  EXPECT_EQ(State(kIncludeActivation), nullptr);
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(3));
}

TEST_F(IncludeActivation, CtrlCDuringTheClosingReadTaintsNothing) {
  sandbox.Inject(kList, Fault::Stall().Skip(3));
  terraform.Configure(Config());
  BackgroundRun run = terraform.StartApply();
  // The fourth list is the stalled one, as in the test above, so the activation is complete by the
  // time of the interrupt.
  sandbox.AwaitRequests(kList, 4);
  run.Interrupt();
  run.Wait();
  ExpectEmptyPlan(Config());
}

TEST_F(IncludeActivation, TheWaitForItToBeListedEndsWithTheTimeOut) {
  sandbox.Inject(kPoll, Fault::Status(404).Always());
  EXPECT_THAT(ApplyFails(Config({.more = R"(timeouts { default = "58s" })"})),
              HasError("get include activation: context deadline exceeded"));
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(testing::Le(12)));
  EXPECT_EQ(State(kIncludeActivation), nullptr);
}

TEST_F(IncludeActivation, CtrlCIsResumed) {
  // The first poll answers, which is where the error gets its PENDING from; the second hangs until
  // the interrupt.
  sandbox.Inject(kPoll, Fault::Stall().Skip(1));
  terraform.Configure(Config());
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kPoll, 2);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics,
              HasError("operation canceled while waiting for activation status, current status: PENDING"));
  EXPECT_EQ(State(kIncludeActivation), nullptr);

  Apply(Config());
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
}

// Version 2 is left pending on the network, by Ctrl-C or by a time-out, while the state still says 1.
class PendingIncludeActivation : public IncludeActivation, public testing::WithParamInterface<bool> {
 protected:
  // Call this first in a test. A failed assertion in here ends this function but not the test that
  // called it. On the way out it notes how many requests were sent, the baseline for NewSends().
  void LeaveVersion2Pending() {
    Apply(Config());
    ledger.PendingPolls = Ledger::kForever;
    if (GetParam()) {
      // Without this, polls of the first activation would count towards the two awaited below.
      sandbox.ClearRequests();
      sandbox.Inject(kPoll, Fault::Stall().Skip(1));  // The first read is the refresh.
      terraform.Configure(Config({.version = "2"}));
      BackgroundRun run = terraform.StartApply();
      sandbox.AwaitRequests(kPoll, 2);
      run.Interrupt();
      run.Wait();
    } else {
      ApplyFails(Config({.version = "2", .more = R"(timeouts { default = "5m" })"}));
    }
    ASSERT_EQ(State(kIncludeActivation)["version"], 1);
    ASSERT_EQ(ledger.All.back().Status, "PENDING");
    sends_ = sandbox.Requests(kSend).size();
  }

  // The version that a plan of this configuration moves from, and the one it moves to.
  std::pair<json, json> PlannedVersions(const std::string& config) {
    // A plan starts with a refresh, so in these tests the version it moves from is 2, the pending
    // one, although the stored state says 1.
    terraform.Configure(config);
    EXPECT_TRUE(terraform.Plan({"-out=plan"}).Succeeded());
    const json change = terraform.Changes("plan")[kIncludeActivation];
    EXPECT_EQ(change["actions"], json({"update"}));
    return {change["before"]["version"], change["after"]["version"]};
  }

  // Valid while the log is not cleared after LeaveVersion2Pending(): the sizes are unsigned, so a
  // shorter log would wrap to a huge number.
  size_t NewSends() const { return sandbox.Requests(kSend).size() - sends_; }

 private:
  size_t sends_ = 0;
};

TEST_P(PendingIncludeActivation, GoingBackWaitsForItAndActivatesTheFirstAgain) {
  LeaveVersion2Pending();
  EXPECT_EQ(PlannedVersions(Config()), std::pair(json(2), json(1)));
  // Lets the pending activation end after two more polls. Until then version 1 must not be sent,
  // and the single new request is the one for it.
  ledger.PendingPolls = 2;
  Apply(Config());
  EXPECT_EQ(NewSends(), 1);
  EXPECT_EQ(versions.ActiveOn("STAGING"), 1);
  EXPECT_THAT(State(kIncludeActivation), HasMembers(R"({"version": 1, "status": "ACTIVE"})"));
}

TEST_P(PendingIncludeActivation, KeepingItOnlyWaitsForIt) {
  LeaveVersion2Pending();
  // Still an update although the version stays: the pending activation has to be waited for until
  // its status is ACTIVE.
  EXPECT_EQ(PlannedVersions(Config({.version = "2"})), std::pair(json(2), json(2)));
  ledger.PendingPolls = 2;
  Apply(Config({.version = "2"}));
  EXPECT_EQ(NewSends(), 0);
  EXPECT_EQ(versions.ActiveOn("STAGING"), 2);
  EXPECT_THAT(State(kIncludeActivation), HasMembers(R"({"version": 2, "status": "ACTIVE"})"));
}

TEST_P(PendingIncludeActivation, OneThatOutlastsTheTimeOutFailsTheApplyAndChangesNoState) {
  LeaveVersion2Pending();
  // Stores version 2 as pending before the comparison, so that the refresh in the failing apply
  // has nothing new to bring in.
  terraform.Apply({"-refresh-only"});
  const json before = State(kIncludeActivation);
  EXPECT_THAT(before, HasMembers(R"({"version": 2, "status": "PENDING"})"));
  EXPECT_THAT(ApplyFails(Config({.more = R"(timeouts { default = "5m" })"})),
              HasError("the activation of version 2 on STAGING is still pending: timeout waiting for activation "
                       "status: current status: PENDING"));
  EXPECT_EQ(State(kIncludeActivation), before);
  EXPECT_EQ(NewSends(), 0);
}

INSTANTIATE_TEST_SUITE_P(AfterCtrlCOrATimeOut, PendingIncludeActivation, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "CtrlC" : "TimeOut"; });

TEST_F(IncludeActivation, ALostAnswerIsNotRepeated) {
  // The platform carries the request out and then answers with an error, so the activation exists
  // although the apply failed.
  sandbox.Inject(kSend, Fault::Status(500).AfterHandler());
  EXPECT_THAT(ApplyFails(Config()), HasError("activate include"));
  Apply(Config());
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_EQ(versions.ActiveOn("STAGING"), 1);
}

TEST_F(IncludeActivation, OneThatEndsBadlyFailsAndIsPlannedAgain) {
  ledger.Outcome = "FAILED";
  EXPECT_THAT(ApplyFails(Config()),
              HasError("activation atv_1 of version 1 of include inc_1 on STAGING network ended with status FAILED"));
  EXPECT_EQ(State(kIncludeActivation), nullptr);
  ledger.Outcome = "ACTIVE";
  ApplyOnly(Config());
  const json active = State(kIncludeActivation);

  // Entries so far are atv_1, which failed, and atv_2, which is active. The loop adds atv_3 and
  // atv_4, which makes the deactivation below atv_5.
  for (const std::string outcome : {"ABORTED", "INACTIVE"}) {
    ledger.Outcome = outcome;
    EXPECT_THAT(ApplyFails(Config({.version = "2", .more = "auto_acknowledge_rule_warnings = true"})),
                HasError("ended with status " + outcome));
    EXPECT_EQ(State(kIncludeActivation), active);
  }
  ledger.Outcome = "FAILED";
  EXPECT_THAT(DestroyFails(), HasError("deactivation atv_5 of version 1"));
  EXPECT_EQ(State(kIncludeActivation), active);
}

TEST_F(IncludeActivation, ItsOwnRequestDecidesAndNotTheNewest) {
  // Dated to be the newest in the list and ended well: judging by the newest entry would hide the
  // failure of atv_2.
  ledger.Complete({.Owner = "inc_1"}).Date = "2030-01-01T00:00:00Z";
  ledger.Outcome = "FAILED";
  EXPECT_THAT(ApplyFails(Config({.version = "2"})), HasError("activation atv_2 of version 2"));
}

TEST_F(IncludeActivation, WaitsOnlyForWhatIsPendingOnItsOwnNetwork) {
  // This one is on staging and must end before version 1 is sent; the one for production has no
  // bearing and is not polled.
  ledger.Submit({.Owner = "inc_1", .Version = 2});
  ledger.Submit({.Owner = "inc_1", .Network = "PRODUCTION"});
  ApplyOnly(Config());
  EXPECT_EQ(versions.ActiveOn("STAGING"), 1);
  EXPECT_EQ(ledger.All[1].Polls, 0);
}

TEST_F(IncludeActivation, ProductionNeedsAComplianceRecordAndARefusalBlocksNothing) {
  EXPECT_THAT(ApplyFails(Config({.network = kProduction})),
              HasError("for 'PRODUCTION' network, 'compliance_record' must be specified: get include activation"));
  // The request did go out and was polled once before the apply failed. It stays in the ledger as
  // entry 0, so the second attempt is entry 1 and the deactivation entry 2.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(1));

  Apply(Config({.network = kProduction,
                .more = "compliance_record {\nnoncompliance_reason_emergency { ticket_id = \"T-1\" }\n}"}));
  EXPECT_EQ(versions.ActiveOn("PRODUCTION"), 1);
  Destroy();
  ASSERT_THAT(ledger.All, SizeIs(3));
  const json record = {{"ticketId", "T-1"}, {"noncomplianceReason", "EMERGENCY"}};
  EXPECT_EQ(ledger.All[1].Body["complianceRecord"], record);
  // The deactivation sends the same record as the activation. Its reason comes from the block's
  // name: `noncompliance_reason_emergency` gives EMERGENCY.
  EXPECT_EQ(ledger.All[2].Body["complianceRecord"], record);
}

TEST_F(IncludeActivation, ComplianceRecordsThatTheClientRefusesAreWarnedOfAtPlan) {
  const auto record = [](std::string_view reason, std::string_view members) {
    return fmt::format("compliance_record {{\n noncompliance_reason_{} {{\n {}\n }}\n}}", reason, members);
  };
  const std::string reviewed = R"(customer_email = "c@example.com")"
                               "\n"
                               R"(peer_reviewed_by = "p@example.com")";
  const struct {
    std::string config;
    std::string warning;
    std::string refusal;
  } cases[] = {
      {Config({.network = kProduction, .more = record("none", reviewed)}),
       "compliance_record.noncompliance_reason_none.unit_tested: for PRODUCTION activation network and "
       "nonComplianceRecord, UnitTested value has to be set to true, otherwise API will not work correctly",
       "UnitTested value has to be set to true"},
      {Config({.network = kProduction,
               .more = record("none", R"(customer_email = "c@example.com")"
                                      "\n unit_tested = true")}),
       "compliance_record.noncompliance_reason_none.peer_reviewed_by: cannot be blank",
       "PeerReviewedBy: cannot be blank"},
  };
  sandbox.ClearRequests();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    EXPECT_THAT(PlanOutcome(c.config).Diagnostics, HasWarning("The apply will refuse this value: " + c.warning));
    EXPECT_THAT(ApplyFails(c.config), HasError(c.refusal));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "refused before the reads";

  // Staging takes a record that is not unit-tested; the next version's activation is refused for a reason left empty,
  // and the destroy goes on.
  EXPECT_THAT(PlanOutcome(Config({.more = record("none", reviewed)})).Diagnostics, IsEmpty());
  Apply(Config({.more = record("none", reviewed)}));
  sandbox.ClearRequests();
  const std::string refused = Config({.version = "2", .more = record("other", "")});
  EXPECT_THAT(PlanOutcome(refused).Diagnostics,
              HasWarning("The apply will refuse this value: "
                         "compliance_record.noncompliance_reason_other.other_noncompliance_reason: cannot be blank"));
  EXPECT_THAT(ApplyFails(refused), HasError("OtherNoncomplianceReason: cannot be blank"));
  // Writes alone are counted here, because there is now a state and its refresh has to read.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Destroy();
  EXPECT_EQ(versions.ActiveOn("STAGING"), std::nullopt);
}

TEST_F(IncludeActivation, ARefreshSeesWhatOthersDid) {
  ApplyOnly(Config());
  EXPECT_EQ(Plan(Config({.network = kProduction})), (Actions{{kIncludeActivation, "replace"}}));
  // Someone else activates version 2 with the same body, so the plan moves back to 1 as an update.
  ledger.Complete({.Owner = "inc_1", .Version = 2, .Body = ledger.All[0].Body});
  EXPECT_EQ(Plan(Config()), (Actions{{kIncludeActivation, "update"}}));
  ledger.Complete({.Owner = "inc_1", .Version = 2, .Type = "DEACTIVATE"});
  EXPECT_EQ(Plan(Config()), (Actions{{kIncludeActivation, "create"}}));
}

TEST_F(IncludeActivation, ImportNeedsFourPartsAndAnActivation) {
  EXPECT_THAT(ImportFails(Config(), kIncludeActivation, "ctr_1-ABC:grp_10:inc_1"),
              HasError("invalid include activation identifier: ctr_1-ABC:grp_10:inc_1",
                       "The ID should be of the form 'contractID:groupID:includeID:network'."));
  EXPECT_THAT(ImportFails(Config(), kIncludeActivation, "ctr_1-ABC:grp_10:inc_1:STAGING"),
              HasError("no latest activation for given include"));
}

// The platform does not say which record went out with an activation, so the state of an imported one has none.
TEST_F(IncludeActivation, AnImportedOneTakesTheRecordThatItsDeactivationNeeds) {
  const std::string config =
      Config({.network = kProduction, .more = "compliance_record {\nnoncompliance_reason_emergency {}\n}"});
  ApplyOnly(config);
  // Takes it out of the state and leaves the activation on the platform to be imported.
  terraform.Run({"state", "rm", kIncludeActivation});
  ImportOnly(config, kIncludeActivation, "ctr_1-ABC:grp_10:inc_1:PRODUCTION");
  sandbox.ClearRequests();
  Apply(config);
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Destroy();
  // The apply before had put the record into the state without a request, which is where the
  // destroy finds it.
  EXPECT_EQ(ledger.All.back().Body["complianceRecord"], json({{"noncomplianceReason", "EMERGENCY"}}));
  EXPECT_EQ(versions.ActiveOn("PRODUCTION"), std::nullopt);
}

TEST_F(IncludeActivation, TheEnvironmentSetsTheDefaultTimeOut) {
  // Already pending and without end, so each apply spends its whole time-out waiting for this one.
  ledger.Submit({.Owner = "inc_1"});
  ledger.PendingPolls = Ledger::kForever;
  terraform.Env["ORBISK_ACTIVATION_TIMEOUT"] = "3";
  EXPECT_THAT(ApplyFails(Config()), HasError("timeout waiting"));
  // With about one poll a minute, three minutes give three polls, and the fallback of 30 minutes
  // gives thirty below.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(3));

  sandbox.ClearRequests();
  terraform.Env["ORBISK_ACTIVATION_TIMEOUT"] = "abc";
  terraform.Env["TF_LOG"] = "INFO";
  EXPECT_THAT(terraform.Apply().Log, AllOf(HasSubstr(R"(Provided timeout value "abc" is not a valid number)"),
                                           HasSubstr("using activation timeout value of 30 minutes")));
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(30));
}

TEST_F(IncludeActivation, AVersion0StateIsUpgraded) {
  const std::string config = Config({.more = R"(timeouts { default = "1h" })"});
  ApplyOnly(config);
  json old = State(kIncludeActivation);
  // Version 0 held the time-outs as one object. Seeded under that schema version, they have to
  // come through the upgrade unchanged, or the plan would show a difference.
  old["timeouts"] = {{"default", "1h"}};
  terraform.Forget(kIncludeActivation);
  terraform.Seed(kIncludeActivation, old, 0);
  ExpectEmptyPlan(config);
}

}  // namespace
}  // namespace orbisk::test
