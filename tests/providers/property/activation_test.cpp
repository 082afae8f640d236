/*
 * Takes the property activation resource and its data source through activations on staging and
 * production, with the platform's ledger deciding how long each one is pending and how it ends.
 * `Version` builds the configuration, with `Within` and `InProduction` adding a time-out or a
 * compliance record; tests then compare the ledger through `Accepted`, the requests sent and the
 * state. Many cases break off a run by a fault, a time-out or Ctrl-C and apply again: the next run
 * has to find the activation that the platform already holds rather than send another. A failed
 * run must also leave the state usable for that next one.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using delivery::Ledger;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kIt[] = "orbisk_property_activation.it";
// Activations and deactivations both go out by this request, told apart by `activationType` in the
// body, so a fault injected here hits a destroy as well.
constexpr char kSend[] = "POST /propctl/v1/properties/prp_1/activations";
constexpr char kPoll[] = "GET /propctl/v1/properties/prp_1/activations/{id}";
constexpr char kNote[] = "note = \"first\"\n";
constexpr char kTimedOut[] = "activation context terminated: context deadline exceeded";
constexpr char kTimeoutWarning[] = "Timeout waiting for activation status";

// The property id is given without its prefix, while ids in state and in request paths read
// `prp_1`. `more` lands inside the resource block, so it can carry attributes as well as nested
// blocks.
std::string Version(int version, std::string_view more = "", std::string_view contact = "ops@example.com") {
  return fmt::format(R"(
    resource "orbisk_property_activation" "it" {{
      property_id = "1"
      version     = {}
      contact     = ["{}"]
      {}
    }})",
                     version, contact, more);
}

std::string Within(std::string_view time) { return fmt::format("timeouts {{ default = \"{}\" }}\n", time); }

// The reason becomes part of the block's name, as in `noncompliance_reason_emergency`, and
// `members` fills that block. The network is given in a short form that the state holds as
// PRODUCTION.
std::string InProduction(std::string_view reason, std::string_view members = "") {
  return fmt::format(R"(
    network = "prod"
    compliance_record {{
      noncompliance_reason_{} {{
        {}
      }}
    }}
    )",
                     reason, members);
}

class PropertyActivation : public PropertyTest {
 protected:
  PropertyActivation() {
    // The tests activate versions 1 to 3, so the property needs that many.
    versions.All.resize(3);
    terraform.Env["ORBISK_TEST_LET_FINISH"] = "1s";  // A send that is never answered would hold Ctrl-C for a minute.
  }

  // All that the platform has accepted, as in "ACTIVATE 1 STAGING ACTIVE".
  std::vector<std::string> Accepted() const {
    // The lines follow the order of acceptance, but each status is the current one: an activation
    // that a later one has replaced reads INACTIVE.
    std::vector<std::string> lines;
    for (const auto& one : ledger.All) {
      lines.push_back(fmt::format("{} {} {} {}", one.Type, one.Version, one.Network, one.Status));
    }
    return lines;
  }

  // Presses Ctrl-C while the request that follows so many others of its kind waits for an answer.
  Outcome InterruptedApply(std::string_view config, Fault stall, std::string_view pattern, int others) {
    // The wait below counts requests from here on, so those of earlier runs must not be in the
    // log.
    sandbox.ClearRequests();
    sandbox.Inject(pattern, std::move(stall).Skip(others));
    terraform.Configure(config);
    BackgroundRun run = terraform.StartApply();
    // With `others` at 1, the first matching request is answered and the second stalls. Waiting
    // for two of them ensures that the interrupt arrives while the run hangs in the stalled one.
    sandbox.AwaitRequests(pattern, static_cast<size_t>(others) + 1);
    run.Interrupt();
    return run.Wait();
  }

  // This property is the first one and gets the id `prp_1`; a property that a test creates through
  // Terraform comes after it as `prp_2`.
  delivery::History& versions = platform.properties.Add("www").Versions;
  delivery::Activations& ledger = platform.activations;
};

TEST_F(PropertyActivation, AVersionIsActivatedReplacedImportedAndDeactivated) {
  ledger.PendingPolls = 3;
  // The platform accepts the activation and then answers with an error. The provider must find the
  // accepted one, so there is a single send. Three pending polls and the one that sees the end
  // make four.
  sandbox.Inject(kSend, Fault::Status(500).AfterHandler());
  Apply(Version(1, kNote));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(4));
  EXPECT_EQ(ledger.All.at(0).Body, json::parse(R"({
      "activationType": "ACTIVATE", "propertyVersion": 1, "network": "STAGING", "note": "first",
      "notifyEmails": ["ops@example.com"], "acknowledgeAllWarnings": false, "useFastFallback": false})"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_1:STAGING", "property_id": "prp_1", "version": 1,
                                         "activation_id": "atv_1", "status": "ACTIVE", "errors": ""})"));

  // The second warning has no detail, and the state reports it with an empty one.
  ledger.Warnings = json::parse(R"([{"type": "a", "detail": "slow"}, {"type": "b"}])");
  const std::string second = Version(2, "note = \"second\"\n auto_acknowledge_rule_warnings = true");
  Apply(second);
  EXPECT_THAT(ledger.All.at(1).Body, HasMembers(R"({"note": "second", "acknowledgeAllWarnings": true})"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"version": 2, "activation_id": "atv_2", "note": "second"})"));
  EXPECT_EQ(State(kIt)["warnings"],
            "API error: \n{\n\t\"type\": \"a\",\n\t\"detail\": \"slow\"\n}\n"
            "API error: \n{\n\t\"type\": \"b\",\n\t\"detail\": \"\"\n}");

  // The import takes the bare property id and a shortened network name, and the state ends up with
  // the full form of both.
  Import(Version(2), kIt, "1:stag");
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_1:STAGING", "network": "STAGING", "note": "second"})"));

  Destroy();
  // The last line is the deactivation itself: ACTIVE there means that it has been carried out, and
  // it has turned version 2 INACTIVE.
  EXPECT_THAT(Accepted(),
              ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING INACTIVE", "DEACTIVATE 2 STAGING ACTIVE"));
  EXPECT_EQ(State(kIt), json());
}

TEST_F(PropertyActivation, EachEditOfAPropertyGoesLiveInTheSameApply) {
  // The time to live appears in the rules, the contact and the note, so the placeholders are
  // numbered. Changing it edits the rules, which makes a new version, and the activation picks
  // that up through `latest_version` within the same apply.
  const auto site = [](std::string_view ttl) {
    return fmt::format(R"(
      resource "orbisk_property" "site" {{
        name       = "site"
        product_id = "Sitecast"
        {0}
        rules = jsonencode({{
          rules = {{ name = "default", behaviors = [{{ name = "caching", options = {{ ttl = "{1}" }} }}] }}
        }})
      }}
      resource "orbisk_property_activation" "it" {{
        property_id = orbisk_property.site.id
        version     = orbisk_property.site.latest_version
        contact     = ["ops-{1}@example.com"]
        note        = "cache for {1}"
      }})",
                       kScope, ttl);
  };
  Apply(site("1h"));
  Apply(site("1d"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_2:STAGING", "version": 2, "note": "cache for 1d"})"));
  EXPECT_EQ(ledger.All.at(1).Body["notifyEmails"], json::array({"ops-1d@example.com"}));
  Destroy();
  EXPECT_THAT(Accepted(),
              ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING INACTIVE", "DEACTIVATE 2 STAGING ACTIVE"));
}

TEST_F(PropertyActivation, ATimeOutIsResumedWithoutASecondActivation) {
  ledger.PendingPolls = Ledger::kForever;
  EXPECT_THAT(ApplyFails(Version(1)), AllOf(HasError(kTimedOut), HasWarning(kTimeoutWarning)));
  // This configuration sets no time-out, so the count shows the default wait of ninety minutes.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(90));  // One a minute.
  // The failed create leaves nothing in state. The next apply can learn of the pending activation
  // from the platform alone.
  EXPECT_EQ(State(kIt), json());
  ledger.PendingPolls = 1;
  Apply(Version(1));

  // Refreshing first puts into `before` what a refresh alone would change, so the comparison below
  // shows just what the failed apply did.
  terraform.Apply({"-refresh-only"});
  const json before = State(kIt);
  ledger.PendingPolls = Ledger::kForever;
  EXPECT_THAT(ApplyFails(Version(2, Within("5m"))), AllOf(HasError(kTimedOut), HasWarning(kTimeoutWarning)));
  EXPECT_EQ(State(kIt), before);
  ledger.PendingPolls = 1;
  Apply(Version(2));

  // Version 1 now counts as deactivated, even while its next activation is pending.
  ledger.PendingPolls = Ledger::kForever;
  ApplyFails(Version(1, Within("5m")));
  ledger.PendingPolls = 1;
  Apply(Version(1));
  // Six applies, three of them timed out, have sent one activation for each of the three moves.
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(3));
  EXPECT_THAT(Accepted(),
              ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING INACTIVE", "ACTIVATE 1 STAGING ACTIVE"));
}

TEST_F(PropertyActivation, ACtrlCIsResumedWithoutASecondActivation) {
  const auto interrupted = AllOf(HasError("activation context terminated: context canceled"),
                                 HasWarning("Operation canceled while waiting for activation status"));
  // The first poll is answered and the second one stalls, so the interrupt falls into the wait
  // after an accepted send.
  EXPECT_THAT(InterruptedApply(Version(1), Fault::Stall(), kPoll, 1).Diagnostics, interrupted);
  EXPECT_EQ(State(kIt), json());
  Apply(Version(1));
  // `InterruptedApply` cleared the log when it began, so this count spans both the interrupted run
  // and the one that resumed it.
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));

  // The platform has the request, but its answer never comes.
  EXPECT_THAT(InterruptedApply(Version(2), Fault::Stall().AfterHandler(), kSend, 0).Diagnostics, interrupted);
  EXPECT_THAT(State(kIt), HasMembers(R"({"version": 1, "activation_id": "atv_1"})"));
  Apply(Version(2));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING ACTIVE"));
}

// Version 2 is left pending on the network, by Ctrl-C or by a time-out, while the state still says 1.
class PendingActivation : public PropertyActivation, public testing::WithParamInterface<bool> {
 protected:
  void LeaveVersion2Pending() {
    ledger.PendingPolls = Ledger::kForever;
    // True stands for Ctrl-C during the first poll, false for a wait that runs out after five
    // minutes. Both must end in the same state and ledger, which the assertions below make sure of
    // before a test goes on.
    if (GetParam()) {
      InterruptedApply(Version(2), Fault::Stall(), kPoll, 0);
    } else {
      ApplyFails(Version(2, Within("5m")));
    }
    ASSERT_EQ(State(kIt)["version"], 1);
    ASSERT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING ACTIVE", "ACTIVATE 2 STAGING PENDING"));
  }

  // The version that a plan of this configuration moves from, and the one it moves to.
  std::pair<json, json> PlannedVersions(const std::string& config) {
    terraform.Configure(config);
    EXPECT_TRUE(terraform.Plan({"-out=plan"}).Succeeded());
    // The plan refreshes before it compares, so the version it starts from may differ from the one
    // stored in state.
    const json change = terraform.Changes("plan")[kIt];
    EXPECT_EQ(change["actions"], json({"update"}));
    return {change["before"]["version"], change["after"]["version"]};
  }
};

TEST_P(PendingActivation, GoingBackWaitsForItAndActivatesTheFirstAgain) {
  Apply(Version(1));
  LeaveVersion2Pending();
  // The state says 1 and the configuration says 1, yet there is something to do: the refresh takes
  // the pending version 2 as the current one, so the plan goes from 2 back to 1.
  EXPECT_EQ(PlannedVersions(Version(1)), std::pair(json(2), json(1)));
  // Version 2 is allowed to finish after two more polls. The apply waits for that and then sends
  // version 1 as the third activation.
  ledger.PendingPolls = 2;
  Apply(Version(1));
  EXPECT_THAT(Accepted(),
              ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING INACTIVE", "ACTIVATE 1 STAGING ACTIVE"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"version": 1, "status": "ACTIVE", "activation_id": "atv_3"})"));
}

TEST_P(PendingActivation, KeepingItOnlyWaitsForIt) {
  Apply(Version(1));
  LeaveVersion2Pending();
  // The version is the same on both sides, and still an update is planned, because the pending
  // activation has to be waited for.
  EXPECT_EQ(PlannedVersions(Version(2)), std::pair(json(2), json(2)));
  ledger.PendingPolls = 2;
  // Takes the earlier writes out of the log, so that the check after the apply covers this apply
  // alone.
  TakeWrites();
  Apply(Version(2));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING INACTIVE", "ACTIVATE 2 STAGING ACTIVE"));
  EXPECT_THAT(State(kIt), HasMembers(R"({"version": 2, "status": "ACTIVE", "activation_id": "atv_2"})"));
}

TEST_P(PendingActivation, OneThatOutlastsTheTimeOutFailsTheApplyAndChangesNoState) {
  Apply(Version(1));
  LeaveVersion2Pending();
  // The refresh stores version 2 with its pending status. The failed apply below must leave
  // exactly that, neither the old version 1 nor the wanted one.
  terraform.Apply({"-refresh-only"});
  const json before = State(kIt);
  EXPECT_THAT(before, HasMembers(R"({"version": 2, "status": "PENDING", "activation_id": "atv_2"})"));
  TakeWrites();
  // Going back to version 1 first waits for version 2. As that does not end within five minutes,
  // the request for version 1 is not sent.
  EXPECT_THAT(ApplyFails(Version(1, Within("5m"))),
              AllOf(HasError("the activation of version 2 on STAGING is still pending: " + std::string(kTimedOut)),
                    HasWarning(kTimeoutWarning)));
  EXPECT_EQ(State(kIt), before);
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AfterCtrlCOrATimeOut, PendingActivation, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "CtrlC" : "TimeOut"; });

TEST_F(PropertyActivation, AFailedActivationIsReportedAndPlannedAgain) {
  ledger.Outcome = "FAILED";
  EXPECT_THAT(ApplyFails(Version(1)), HasError("activation request failed in downstream system", ""));
  // A failed first activation leaves no resource behind, so the next apply is a create again.
  EXPECT_EQ(State(kIt), json());
  ledger.Outcome = "ACTIVE";
  Apply(Version(1, kNote));

  const json before = State(kIt);
  // Version and network change in one step. When the activation is aborted, the state stays on
  // staging with version 1 and the same update is planned again.
  const std::string moved = Version(2, InProduction("emergency"));
  ledger.Outcome = "ABORTED";
  EXPECT_THAT(ApplyFails(moved), HasError("activation request aborted", ""));
  EXPECT_EQ(State(kIt), before);
  EXPECT_EQ(Plan(moved), (Actions{{kIt, "update"}}));

  ledger.Outcome = "ACTIVE";
  Apply(moved);
  // Version 1 is still active on staging after the move: activating on production does not
  // deactivate on the network that was left.
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING FAILED", "ACTIVATE 1 STAGING ACTIVE",
                                      "ACTIVATE 2 PRODUCTION ABORTED", "ACTIVATE 2 PRODUCTION ACTIVE"));
  EXPECT_EQ(State(kIt)["id"], "prp_1:PRODUCTION");
}

TEST_F(PropertyActivation, ARefusedRequestIsRetriedUntilTheTimeOutIfThatMayHelp) {
  // A 400 is final, so there is one try and no wait for the time-out.
  sandbox.Inject(kSend, Fault::Status(400, "no such contact"));
  EXPECT_THAT(ApplyFails(Version(1)),
              AllOf(HasError("create activation failed: creating activation: API error"), HasError("no such contact")));
  EXPECT_THAT(TakeWrites(), SizeIs(1));

  // Another version's activation is not taken for this one. The tries come at 0, 10, 30, 70, 150, 310, 610 and 910 s.
  ledger.Submit({.Owner = "prp_1", .Version = 2});
  sandbox.Inject(kSend, Fault::Status(422));
  sandbox.Inject(kSend, Fault::Html(503));
  EXPECT_THAT(ApplyFails(Version(1, Within("940s"))),
              AllOf(HasError(kTimedOut), HasError("atv_1 is still pending"), HasWarning(kTimeoutWarning)));
  EXPECT_THAT(TakeWrites(), SizeIs(8));
  EXPECT_EQ(State(kIt), json());
}

TEST_F(PropertyActivation, PollingBearsFiveServerErrorsInARowAndNothingElse) {
  ledger.PendingPolls = Ledger::kForever;
  // The first fault lets one poll through and then fails six times, one more than is borne. The
  // other two end the wait at their first occurrence. None of these is a time-out, so the warning
  // about one must be absent.
  const std::pair<Fault, std::string> cases[] = {
      {Fault::Status(502).Skip(1).Times(6), "reached max number of 5xx retries: 6"},
      {Fault::Status(403, "not yours"), "not yours"},
      {Fault::Drop().Always(), "error has unexpected type: fetching activation: request failed: "},
  };
  for (const auto& [fault, message] : cases) {
    sandbox.Inject(kPoll, fault);
    EXPECT_THAT(ApplyFails(Version(1)), AllOf(HasError(message), Not(HasWarning(""))));
    // A fault set to last for good would otherwise reach the next runs. The activation itself
    // stays pending between the cases, and each apply resumes it.
    sandbox.ClearFaults();
  }
  // The ledger compares this with the activation's total of polls, which the cases above have
  // already raised. One more than that total gives one more pending answer.
  ledger.PendingPolls = ledger.All.at(0).Polls + 1;
  // Five errors, one pending answer, then five more errors: ten in all but no more than five in a
  // row, so the count has to start again after a good answer.
  sandbox.Inject(kPoll, Fault::Status(500).Times(5));
  sandbox.Inject(kPoll, Fault::Status(500).Skip(1).Times(5));
  Apply(Version(1));
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING ACTIVE"));
}

TEST_F(PropertyActivation, RuleErrorsStopAnActivationAndRuleWarningsDoNot) {
  versions.At(1).Warnings = json::parse(R"([{"type": "doubt", "detail": "slow"}])");
  versions.At(2).Errors = json::parse(R"([{"type": "fault", "detail": "no origin", "errorLocation": "#/rules"}])");
  // The provider reports rule warnings in its log at this level, so the log has to be turned on
  // for the check below.
  terraform.Env["TF_LOG"] = "warn";
  EXPECT_THAT(Apply(Version(1, kNote)).Log, HasSubstr("Property has rule warnings ["));
  const json before = State(kIt);
  EXPECT_THAT(ApplyFails(Version(2)),
              HasError("activation cannot continue due to rule errors: [\n\t{\n\t\t\"behavior_name\": \"\",\n"
                       "\t\t\"detail\": \"no origin\",\n\t\t\"error_location\": \"#/rules\",\n\t\t\"instance\": \"\",\n"
                       "\t\t\"status_code\": 0,\n\t\t\"title\": \"\",\n\t\t\"type\": \"fault\"\n\t}\n]",
                       ""));
  EXPECT_EQ(State(kIt), before);
  // The single write is the activation of version 1; the rule errors stopped version 2 before its
  // send.
  EXPECT_THAT(TakeWrites(), SizeIs(1));
}

TEST_F(PropertyActivation, EachKindOfComplianceRecordGoesOutWithItsActivation) {
  // The record lacks `unit_tested`, which this reason requires on production.
  const std::string reviewed = "customer_email = \"c@example.com\"\n peer_reviewed_by = \"p@example.com\"\n";
  EXPECT_THAT(ApplyFails(Version(1, InProduction("none", reviewed))),
              HasError("UnitTested value has to be set to true"));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  Apply(Version(1, InProduction("none", reviewed + "unit_tested = true\n ticket_id = \"T-1\"")));
  EXPECT_THAT(State(kIt), HasMembers(R"({"id": "prp_1:PRODUCTION", "network": "PRODUCTION"})"));
  Apply(Version(2, InProduction("other", R"(other_noncompliance_reason = "outage")")));
  Apply(Version(3, InProduction("no_production_traffic", R"(ticket_id = "T-3")")));
  Apply(Version(1, InProduction("emergency")));
  // The deactivation carries a record as well, the one held in state. That is why EMERGENCY
  // appears twice among the five.
  Destroy();
  json records;
  for (const auto& one : ledger.All) records.push_back(one.Body.at("complianceRecord"));
  EXPECT_EQ(records, json::parse(R"([
      {"noncomplianceReason": "NONE", "customerEmail": "c@example.com", "peerReviewedBy": "p@example.com",
       "unitTested": true, "ticketId": "T-1"},
      {"noncomplianceReason": "OTHER", "otherNoncomplianceReason": "outage"},
      {"noncomplianceReason": "NO_PRODUCTION_TRAFFIC", "ticketId": "T-3"},
      {"noncomplianceReason": "EMERGENCY"}, {"noncomplianceReason": "EMERGENCY"}])"));
}

TEST_F(PropertyActivation, ComplianceRecordsThatTheClientRefusesAreWarnedOfAtPlan) {
  const std::string reviewed = "customer_email = \"c@example.com\"\n peer_reviewed_by = \"p@example.com\"\n";
  const std::string none = "compliance_record.noncompliance_reason_none.";
  // Each case pairs the warning shown at plan, which names the attribute by its path, with the
  // refusal at apply, which names the field of the request.
  const struct {
    std::string config;
    std::string warning;
    std::string refusal;
  } cases[] = {
      {Version(1, InProduction("none", reviewed)),
       none +
           "unit_tested: for PRODUCTION activation network and nonComplianceRecord, UnitTested value has to be set to "
           "true, otherwise API will not work correctly",
       "UnitTested value has to be set to true"},
      {Version(1, InProduction("none", R"(peer_reviewed_by = "p@example.com")"
                                       "\n unit_tested = true")),
       none + "customer_email: cannot be blank", "CustomerEmail: cannot be blank"},
      {Version(1, InProduction("other", R"(ticket_id = "T-1")")),
       "compliance_record.noncompliance_reason_other.other_noncompliance_reason: cannot be blank",
       "OtherNoncomplianceReason: cannot be blank"},
  };
  sandbox.ClearRequests();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    EXPECT_THAT(PlanOutcome(c.config).Diagnostics, HasWarning("The apply will refuse this value: " + c.warning));
    // As the send would fail, though the check goes before the reads that precede it.
    EXPECT_THAT(
        ApplyFails(c.config),
        HasError(AllOf(testing::StartsWith("create activation failed: creating activation: struct validation: "),
                       HasSubstr(c.refusal)),
                 HasSubstr(c.warning.substr(0, c.warning.find(':')))));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "refused before the reads";

  // Staging takes a record that is not unit-tested, and production refuses it when the activation moves there. The
  // destroy, which deactivates on staging, goes on.
  const std::string untested = "compliance_record {\n noncompliance_reason_none {\n" + reviewed + "}\n}\n";
  EXPECT_THAT(PlanOutcome(Version(1, untested)).Diagnostics, IsEmpty());
  Apply(Version(1, untested));
  TakeWrites();
  // `P` is enough to name production. The record is unchanged, but on this network it is
  // incomplete, so the plan warns and the apply refuses it with nothing sent.
  const std::string moved = Version(2, untested + R"(network = "P")");
  EXPECT_THAT(PlanOutcome(moved).Diagnostics,
              HasWarning("The apply will refuse this value: " + none + "unit_tested: for PRODUCTION"));
  EXPECT_THAT(ApplyFails(moved), HasError("UnitTested value has to be set to true"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  Destroy();
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING INACTIVE", "DEACTIVATE 1 STAGING ACTIVE"));

  // The output of a resource yet to be created is unknown at plan. Although the input is false,
  // the check cannot judge the value then and must stay silent.
  const std::string later = R"(
    resource "terraform_data" "tested" {
      input = false
    })";
  EXPECT_THAT(
      PlanOutcome(later + Version(1, InProduction("none", reviewed + "unit_tested = terraform_data.tested.output")))
          .Diagnostics,
      IsEmpty());
  EXPECT_THAT(PlanOutcome(Version(1, InProduction("none", reviewed + "unit_tested = true"))).Diagnostics, IsEmpty());
}

TEST_F(PropertyActivation, AComplianceRecordChangesOnlyWithAnActivationEvenAnInterruptedOne) {
  const auto ticket = [](int number) { return InProduction("emergency", fmt::format("ticket_id = \"T-{}\"", number)); };
  Apply(Version(1, ticket(1)));
  // The record belongs to an activation already sent, so changing it without a new activation is
  // refused and the state keeps T-1.
  EXPECT_THAT(ApplyFails(Version(1, ticket(2))),
              HasError("cannot update activation attribute compliance_record after creation", ""));
  EXPECT_EQ(State(kIt)["compliance_record"][0]["noncompliance_reason_emergency"][0]["ticket_id"], "T-1");

  ledger.PendingPolls = Ledger::kForever;
  // The state still holds the record of version 1 after this time-out. The next apply brings both
  // the new version and its record, and must not take that for a change to a record already sent.
  ApplyFails(Version(2, ticket(2) + Within("5m")));
  EXPECT_EQ(State(kIt)["version"], 1);
  ledger.PendingPolls = 1;
  Apply(Version(2, ticket(2)));

  // This one ends between the two runs.
  ledger.PendingPolls = Ledger::kForever;
  ApplyFails(Version(3, ticket(3) + Within("5m")));
  // The pending activation ends with no run watching, so the next apply finds version 3 already
  // active and has nothing to wait for.
  ledger.Settle();
  Apply(Version(3, ticket(3)));
  // One write for each version: the runs that resumed an activation added none.
  EXPECT_THAT(TakeWrites(), SizeIs(3));

  // Here the provider never learns that its request was accepted, and the first try to resume it times out.
  InterruptedApply(Version(1, ticket(4)), Fault::Stall().AfterHandler(), kSend, 0);
  EXPECT_THAT(ApplyFails(Version(1, ticket(4) + Within("5m"))), HasError(kTimedOut));
  ledger.Settle();
  Apply(Version(1, ticket(4)));
  // The log was cleared at the start of the interrupted run, so the one write is its send. Neither
  // of the two applies after it sent another.
  EXPECT_THAT(TakeWrites(), SizeIs(1));
}

// The platform does not say which record went out with an activation, so the state of an imported one has none.
TEST_F(PropertyActivation, AnImportedActivationTakesTheRecordOfItsConfiguration) {
  // The activation is placed in the ledger as finished, with no record that the provider could
  // read back.
  ledger.Complete({.Owner = "prp_1", .Network = "PRODUCTION", .Body = {{"notifyEmails", {"ops@example.com"}}}});
  const std::string config = Version(1, InProduction("emergency", R"(ticket_id = "T-1")"));
  ImportOnly(config, kIt, "prp_1:PRODUCTION");
  TakeWrites();
  // The configuration's record enters the state without a write. The destroy shows that it got
  // there, since the deactivation goes out with T-1.
  Apply(config);
  EXPECT_THAT(TakeWrites(), IsEmpty());
  Destroy();
  EXPECT_EQ(ledger.All.at(1).Body["complianceRecord"],
            json::parse(R"({"noncomplianceReason": "EMERGENCY", "ticketId": "T-1"})"));
}

TEST_F(PropertyActivation, AnActiveVersionIsAdoptedAndSmallChangesSendNothing) {
  ledger.Complete({.Owner = "prp_1", .Body = {{"notifyEmails", {"ops@example.com"}}}});
  Apply(Version(1));
  EXPECT_EQ(State(kIt)["activation_id"], "atv_1");
  // `s` means the same network as STAGING, and a new note alone does not call for an activation,
  // so the plan is empty.
  ExpectEmptyPlan(Version(1, "note = \"later\"\n network = \"s\""));

  sandbox.ClearRequests();
  Apply(Version(1, Within("2h")));
  // A change of the time-out alone does not even read the version, whose rule errors and warnings
  // matter just before a send.
  EXPECT_THAT(sandbox.Requests("GET /propctl/v1/properties/prp_1/versions/**"), IsEmpty());
  Apply(Version(1, "auto_acknowledge_rule_warnings = true", "new@example.com"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

// The activation in force keeps the addresses that it went out with, whatever the configuration says later.
TEST_F(PropertyActivation, NewContactsTravelWithTheNextActivation) {
  ledger.Complete({.Owner = "prp_1", .Body = {{"notifyEmails", {"other@example.com"}}}});
  Apply(Version(1));
  // The contact differs from that of the activation in force, but it cannot be changed there, so
  // no update is planned.
  ExpectEmptyPlan(Version(1, "", "new@example.com"));
  // A refresh shows the contact that the activation really went out with, not the configured one.
  terraform.Apply({"-refresh-only"});
  EXPECT_THAT(State(kIt)["contact"], ElementsAre("other@example.com"));

  Apply(Version(2, "", "new@example.com"));
  EXPECT_EQ(ledger.All.at(1).Body["notifyEmails"], json::array({"new@example.com"}));
  EXPECT_THAT(State(kIt)["contact"], ElementsAre("new@example.com"));
  terraform.Apply({"-refresh-only"});
  // Version 2 went out with the configured contact, so state, platform and configuration agree
  // even after a refresh.
  ExpectEmptyPlan(Version(2, "", "new@example.com"));
}

// Here the platform goes on listing earlier activations as active.
TEST_F(PropertyActivation, ChangesMadeElsewhereAreUndone) {
  Apply(Version(1));
  ledger.Complete({.Owner = "prp_1", .Version = 2});
  ledger.Complete({.Owner = "prp_1", .Version = 3, .Network = "PRODUCTION"});
  // The first activation is listed as active again although version 2 came later. The provider has
  // to go by the latest one, and so plans an update back to version 1. The production entry in
  // between is `atv_3`, which makes the new activation `atv_4`.
  ledger.All.at(0).Status = "ACTIVE";
  EXPECT_EQ(Plan(Version(1)), (Actions{{kIt, "update"}}));
  Apply(Version(1));
  EXPECT_EQ(State(kIt)["activation_id"], "atv_4");

  // The deactivation becomes `atv_5`. It is later than `atv_4`, so it counts even though `atv_4`
  // is listed as active: the resource is gone and a create is planned.
  ledger.Complete({.Owner = "prp_1", .Type = "DEACTIVATE"});
  ledger.All.at(3).Status = "ACTIVE";
  EXPECT_EQ(Plan(Version(1)), (Actions{{kIt, "create"}}));
  Apply(Version(1));
  EXPECT_EQ(State(kIt)["activation_id"], "atv_6");

  sandbox.Inject("GET /propctl/v1/properties/prp_1/activations", Fault::Status(500));
  // When the activations cannot be listed, the run fails rather than taking the resource for gone,
  // and the state keeps it.
  EXPECT_THAT(ApplyFails(Version(1)), HasError("failed to get activations for property: "));
  EXPECT_EQ(State(kIt)["version"], 1);
}

TEST_F(PropertyActivation, ASupersededActivationIsNotAdopted) {
  ledger.Complete({.Owner = "prp_1", .Version = 1});
  ledger.Complete({.Owner = "prp_1", .Version = 2});
  // Version 1 is listed as active but version 2 was activated after it. Adopting `atv_1` would
  // leave version 2 live, so a third activation must be sent.
  ledger.All.at(0).Status = "ACTIVE";
  Apply(Version(1));
  EXPECT_EQ(State(kIt)["activation_id"], "atv_3");
  EXPECT_EQ(versions.ActiveOn("STAGING"), 1);
}

TEST_F(PropertyActivation, TheResourceStaysUntilItsDeactivationIsDone) {
  // The time-out is stored with the resource, and the destroys below run under it.
  Apply(Version(1, kNote + Within("5m")));
  const json before = State(kIt);

  // A server error on the send is retried until the time runs out, and the error then gives both
  // the time-out and the last answer. The ledger has no entry for these tries.
  sandbox.Inject(kSend, Fault::Status(500, "busy").Always());
  EXPECT_THAT(DestroyFails(), AllOf(HasError(std::string(kTimedOut) + ": create deactivation failed: "),
                                    HasError("busy"), HasWarning(kTimeoutWarning)));
  sandbox.ClearFaults();
  // Now the deactivation is accepted but fails downstream. It stays in the ledger as FAILED, and
  // the next destroy sends a new one.
  ledger.Outcome = "FAILED";
  EXPECT_THAT(DestroyFails(), HasError("deactivation request failed in downstream system", ""));
  ledger.Outcome = "ACTIVE";
  // This deactivation is accepted and left pending when the time-out comes. In this case no
  // warning goes with the error.
  ledger.PendingPolls = Ledger::kForever;
  EXPECT_THAT(DestroyFails(), AllOf(HasError(kTimedOut, ""), Not(HasWarning(""))));
  EXPECT_EQ(State(kIt), before);

  sandbox.ClearRequests();
  // The pending deactivation is allowed to finish. The destroy waits for it instead of sending
  // again, so nothing is written.
  ledger.PendingPolls = 1;
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(Accepted(),
              ElementsAre("ACTIVATE 1 STAGING INACTIVE", "DEACTIVATE 1 STAGING FAILED", "DEACTIVATE 1 STAGING ACTIVE"));
}

// The platform has the deactivation, but its answer never comes.
TEST_F(PropertyActivation, ACtrlCWhileADeactivationIsSentIsResumed) {
  Apply(Version(1));
  // The activation went out by the same request as the deactivation will, so it must leave the log
  // before the wait for one send.
  sandbox.ClearRequests();
  sandbox.Inject(kSend, Fault::Stall().AfterHandler());
  BackgroundRun run = terraform.StartApply({"-destroy"});
  sandbox.AwaitRequests(kSend, 1);
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, AllOf(HasError("activation context terminated: context canceled"),
                                            HasWarning("Operation canceled while waiting for activation status")));
  // The interrupted destroy keeps the resource in state. The next one finds the accepted
  // deactivation, and the ledger ends with a single one.
  EXPECT_EQ(State(kIt)["version"], 1);
  Destroy();
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING INACTIVE", "DEACTIVATE 1 STAGING ACTIVE"));
}

TEST_F(PropertyActivation, ADeactivationIsSentEvenWhenNothingIsActive) {
  ApplyOnly(Version(1));
  // The activation is ended behind Terraform's back. A refresh would drop the resource from the
  // state and leave nothing to destroy, hence the flag below.
  ledger.All.at(0).Status = "INACTIVE";
  EXPECT_TRUE(terraform.Apply({"-destroy", "-refresh=false"}).Succeeded());
  EXPECT_THAT(Accepted(), ElementsAre("ACTIVATE 1 STAGING INACTIVE", "DEACTIVATE 1 STAGING ACTIVE"));
}

TEST_F(PropertyActivation, MistakesAreRefusedBeforeAnythingIsSent) {
  // A single plan reports all three mistakes: version 0 counts as blank, `soon` is no duration,
  // and the empty record names no reason.
  EXPECT_THAT(PlanFails(Version(0, Within("soon") + "compliance_record {}")),
              AllOf(HasError("provided value cannot be blank"), HasError("provided incorrect duration"),
                    HasError("must be specified")));
  // The second argument closes the block of the first reason and opens that of another, so the
  // record ends up with two reasons.
  EXPECT_THAT(PlanFails(Version(1, InProduction("other", "}\n noncompliance_reason_emergency {"))),
              HasError("only one of"));
  // An unknown network passes the plan here and is refused by the apply.
  EXPECT_THAT(ApplyFails(Version(1, R"(network = "test")")), HasError("network not recognized", ""));
  const std::string uncontacted = R"(resource "orbisk_property_activation" "it" {
                                      property_id = "1"
                                      version     = 1
                                      contact     = []
                                    })";
  EXPECT_THAT(
      PlanOutcome(uncontacted).Diagnostics,
      ElementsAre(testing::Field(&Diagnostic::Summary, "The apply will refuse this value: contact: cannot be blank")));
  // The plan above may have left requests in the log; the check below is about the apply.
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(uncontacted),
              HasError("value not found: contact",
                       "`contact` is empty here, and the apply takes only a value that is not empty. It stopped "
                       "there, changing nothing."));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(ImportFails(Version(1), kIt, "prp_1"), HasError("invalid property activation identifier: prp_1",
                                                              "The ID should be of the form 'propertyID:network'."));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(PropertyActivation, AStateOfTheFirstSchemaKeepsItsTimeOut) {
  ledger.Complete({.Owner = "prp_1", .Body = {{"notifyEmails", {"ops@example.com"}}}});
  // The seeded state has the bare property id, no note and no activation id. The empty plan shows
  // that the provider fills these in and that the stored two hours still match the configuration.
  terraform.Seed(kIt, json::parse(R"({"id": "prp_1:STAGING", "property_id": "1", "version": 1, "network": "STAGING",
      "contact": ["ops@example.com"], "auto_acknowledge_rule_warnings": false, "timeouts": {"default": "2h"}})"));
  ExpectEmptyPlan(Version(1, Within("2h")));
}

TEST_F(PropertyActivation, TheDataSourceReportsAVersionOrElseTheActiveOne) {
  const auto data = [](std::string_view name, std::string_view more) {
    return fmt::format("data \"orbisk_property_activation\" \"{}\" {{\n property_id = \"1\"\n {}\n }}\n", name, more);
  };
  // Version 2 replaces version 1 on staging, so the block without a version must report 2, while
  // asking for version 1 finds its inactive entry.
  ledger.Complete({.Owner = "prp_1", .Version = 1});
  ledger.Complete({.Owner = "prp_1", .Version = 2, .Body = {{"note", "why"}, {"notifyEmails", {"ops@example.com"}}}});
  ledger.Complete({.Owner = "prp_1", .Version = 1, .Network = "PRODUCTION"});
  ApplyOnly(data("active", "") + data("earlier", "version = 1") + data("live", R"(network = "prod")"));
  EXPECT_THAT(State("data.orbisk_property_activation.active"),
              HasMembers(R"({"id": "prp_1:STAGING", "property_id": "prp_1", "version": 2, "activation_id": "atv_2",
                             "status": "ACTIVE", "note": "why", "contact": ["ops@example.com"], "errors": ""})"));
  EXPECT_THAT(State("data.orbisk_property_activation.earlier"),
              HasMembers(R"({"activation_id": "atv_1", "status": "INACTIVE"})"));
  // The id uses the full name of the network, while the attribute keeps the short form from the
  // configuration.
  EXPECT_THAT(State("data.orbisk_property_activation.live"),
              HasMembers(R"({"id": "prp_1:PRODUCTION", "network": "prod", "activation_id": "atv_3"})"));
  EXPECT_THAT(PlanFails(data("never", "version = 3")), HasError("there is no active version on STAGING network", ""));
}

TEST_F(PropertyActivation, TheDataSourceReadDuringApplyGivesItsVersionToOthers) {
  ledger.Complete({.Owner = "prp_1", .Version = 2});
  // The data source depends on a resource that does not exist yet, so Terraform puts off the read
  // until the apply. The output shows that the version read then still reaches what depends on it.
  ApplyOnly(R"(
    resource "terraform_data" "first" {}
    data "orbisk_property_activation" "it" {
      depends_on  = [terraform_data.first]
      property_id = "1"
    }
    output "version" { value = data.orbisk_property_activation.it.version })");
  EXPECT_EQ(Output("version"), 2);
}

}  // namespace
}  // namespace orbisk::test
