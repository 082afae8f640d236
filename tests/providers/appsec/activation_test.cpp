#include "tests/providers/appsec/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kActivation[] = "orbisk_appsec_activations.it";
constexpr char kSend[] = "POST /appsec/v1/activations";
constexpr char kPoll[] = "GET /appsec/v1/activations/{id}";

std::string Activation(int64_t version, const std::string& more = "",
                       const std::string& emails = R"(["ops@example.com"])") {
  return fmt::format(R"(
    resource "orbisk_appsec_activations" "it" {{
      config_id           = 12345
      version             = {}
      notification_emails = {}
      {}
    }})",
                     version, emails, more);
}

class AppsecActivation : public AppsecTest {
 protected:
  AppsecActivation() {
    appsec.Add("site", json::parse(R"([{"hostname": "www.example.com"}])"));
    appsec.Clone(kFirst, 1);
  }

  // The activations that the platform took, in order: "ACTIVATE 1 STAGING".
  std::vector<std::string> Taken() const {
    std::vector<std::string> taken;
    for (const auto& [id, activation] : appsec.Activations) {
      taken.push_back(activation["action"].get<std::string>() + " " +
                      activation["activationConfigs"][0]["configVersion"].dump() + " " +
                      activation["network"].get<std::string>());
    }
    return taken;
  }
};

TEST_F(AppsecActivation, PutsAVersionLiveThroughPendingPollsAndTakesItOffAgain) {
  Apply(Activation(1));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));
  // The read-back and a poll find it pending; then a poll, the read and the next plan's refresh.
  EXPECT_THAT(sandbox.Requests(kPoll), SizeIs(5));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "ACTIVATED", "network": "STAGING"})"));
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 1);
  EXPECT_THAT(appsec.Activations[500]["note"].get<std::string>(), testing::StartsWith("Activation request "));

  // A note alone is no change; with a version, it goes with the new activation.
  ExpectEmptyPlan(Activation(1, R"(note = "why")"));
  Apply(Activation(2, R"(note = "why")"));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING"));
  EXPECT_EQ(appsec.Activations[501]["note"], "why");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "version": 2})"));

  Apply(Activation(2, R"(note = "why")", R"(["ops@example.com", "sec@example.com"])"));
  EXPECT_THAT(Taken(), SizeIs(3));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "502"})"));

  terraform.Env["TF_LOG"] = "trace";
  const std::string log = Destroy().Log;
  // The deactivation logs under its own name.
  EXPECT_THAT(log, testing::ContainsRegex("in resourceActivationsDelete: OperationID=[-0-9a-f]+ "
                                          "APPSEC=resourceActivationsRemove"));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("APPSEC=resourceActivationsDelete")));
  EXPECT_EQ(Taken().back(), "DEACTIVATE 2 STAGING");
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 0);
  EXPECT_EQ(appsec.Activations.rbegin()->second["note"], "why");
}

TEST_F(AppsecActivation, PassingRefusalsAreRetriedAndAFailedReadBackIsNotSentAgain) {
  sandbox.Inject(kSend, Fault::Status(409, "busy"));
  sandbox.Inject(kSend, Fault::Status(503, "unavailable"));
  sandbox.Inject(kPoll, Fault::Status(503, "read-back failed"));
  Apply(Activation(1));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(3));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));

  sandbox.ClearRequests();
  sandbox.Inject(kSend, Fault::Status(400, "no such version"));
  EXPECT_THAT(ApplyFails(Activation(2)), HasError("create activation failed: Title: Bad Request"));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));

  // Refused until the time runs out: after 10, 20 and 40 seconds, and not after 80 more.
  sandbox.ClearRequests();
  sandbox.Inject(kSend, Fault::Status(503, "unavailable").Always());
  EXPECT_THAT(ApplyFails(Activation(2, R"(timeouts { default = "2m" })")),
              HasError("activation context terminated: context deadline exceeded"));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(4));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));
}

// Failures of the reads that wait for an activation: five passing ones in a row are borne, a sixth or one that will
// not pass ends the wait, and the next apply waits for the same activation.
TEST_F(AppsecActivation, AWaitBearsFivePassingFailuresInARow) {
  appsec.PendingReads = 3;
  sandbox.Inject("GET /appsec/v1/activations/500", Fault::Status(503).Skip(1).Times(5));
  sandbox.Inject("GET /appsec/v1/activations/500", Fault::Status(409).Skip(2).Times(5));  // After a pending read.
  Apply(Activation(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "ACTIVATED"})"));

  constexpr char kSecond[] = "GET /appsec/v1/activations/501";
  sandbox.Inject(kSecond, Fault::Status(503).Skip(1).Times(6));
  EXPECT_THAT(ApplyFails(Activation(2)), HasError("reached max number of 5xx retries: 6"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));
  sandbox.Inject(kSecond, Fault::Status(404, "gone"));
  EXPECT_THAT(ApplyFails(Activation(2)), HasError(testing::HasSubstr("Not Found"), testing::_));
  Apply(Activation(2));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "version": 2, "status": "ACTIVATED"})"));
}

TEST_F(AppsecActivation, ATimeOutAndACtrlCAreResumedWithoutASecondRequest) {
  appsec.PendingReads = 8;
  EXPECT_THAT(ApplyFails(Activation(1, R"(timeouts { default = "3m" })")),
              HasError("activation context terminated: context deadline exceeded"));
  EXPECT_EQ(State(kActivation), nullptr);
  Apply(Activation(1));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "ACTIVATED"})"));

  constexpr char kSecond[] = "GET /appsec/v1/activations/501";
  sandbox.Inject(kSecond, Fault::Stall().Skip(1));  // After the read-back.
  terraform.Configure(Activation(2));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kSecond, 2);
  run.Interrupt();
  EXPECT_THAT(run.Wait(std::chrono::seconds(60)).Diagnostics, HasError("activation context terminated"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "version": 1})"));

  sandbox.ClearFaults();
  Apply(Activation(2));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "version": 2, "status": "ACTIVATED"})"));
}

TEST_F(AppsecActivation, AnInterruptedDeactivationIsResumedAndAMovedOneRetried) {
  const std::string config = Activation(1, R"(timeouts { default = "3m" })");
  Apply(config);
  sandbox.Inject(kSend, Fault::Status(503, "unavailable"));
  Apply(Activation(2, R"(timeouts { default = "3m" })"));
  EXPECT_THAT(sandbox.Requests(kSend), SizeIs(3));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING"));

  appsec.PendingReads = 5;  // Four reads in the first three minutes, and more in the next.
  EXPECT_THAT(DestroyFails(), HasError("activation context terminated: context deadline exceeded"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501"})"));
  Destroy();
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 2 STAGING", "DEACTIVATE 2 STAGING"));
  EXPECT_EQ(appsec.Configurations[kFirst].staging, 0);
}

// New addresses alone ask for a new activation of what is live: one that an interrupted run left under way is waited
// for, but one that has ended is not taken for it, even where it is not the one in state.
TEST_F(AppsecActivation, NewAddressesAloneTakeOnlyAnActivationStillUnderWay) {
  Apply(Activation(1));
  const std::string both = R"(["ops@example.com", "sec@example.com"])";
  appsec.PendingReads = 8;
  EXPECT_THAT(ApplyFails(Activation(1, R"(timeouts { default = "3m" })", both)),
              HasError("activation context terminated: context deadline exceeded"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "notification_emails": ["ops@example.com"]})"));
  Apply(Activation(1, "", both));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 1 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501"})"));
  EXPECT_EQ(appsec.Activations[501]["notificationEmails"], json::parse(both));

  // The same version activated again elsewhere, and ended: the new addresses still get an activation of their own.
  json elsewhere = appsec.Activations[501];
  elsewhere["activationId"] = 600;
  elsewhere["notificationEmails"] = {"other@example.com"};
  appsec.Activations[600] = elsewhere;
  appsec.PendingReads = 2;
  Apply(Activation(1, "", R"(["sec@example.com"])"));
  EXPECT_THAT(Taken(), SizeIs(4));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "502", "notification_emails": ["sec@example.com"]})"));
  EXPECT_EQ(appsec.Activations[502]["notificationEmails"], json::parse(R"(["sec@example.com"])"));
}

// One under way that is the activation in state, as after an import, is what the new addresses are to replace.
TEST_F(AppsecActivation, NewAddressesAloneReplaceTheActivationInStateThoughUnderWay) {
  appsec.PendingReads = 8;
  EXPECT_THAT(ApplyFails(Activation(1, R"(timeouts { default = "3m" })")),
              HasError("activation context terminated: context deadline exceeded"));
  ImportOnly(Activation(1), kActivation, "12345:1:STAGING");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "RECEIVED"})"));

  appsec.PendingReads = 2;
  Apply(Activation(1, "", R"(["sec@example.com"])"));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 1 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501", "status": "ACTIVATED"})"));
  EXPECT_EQ(appsec.Activations[501]["notificationEmails"], json::parse(R"(["sec@example.com"])"));
}

// A create whose state was lost takes the activation that put the version live, and sends one where it is not.
TEST_F(AppsecActivation, ACreateTakesAnActivationThatLeftTheVersionLive) {
  Apply(Activation(1));
  terraform.Forget(kActivation);
  Apply(Activation(1));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "ACTIVATED"})"));

  terraform.Forget(kActivation);
  appsec.Configurations[kFirst].staging = 0;  // Taken off elsewhere.
  Apply(Activation(1));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING", "ACTIVATE 1 STAGING"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501"})"));
}

TEST_F(AppsecActivation, AFailedActivationFailsAndIsPlannedAgain) {
  appsec.Outcome = "FAILED";
  EXPECT_THAT(ApplyFails(Activation(1)), HasError("activation 500 ended with status FAILED"));
  EXPECT_EQ(State(kActivation), nullptr);
  EXPECT_EQ(Plan(Activation(1)), (Actions{{kActivation, "create"}}));

  appsec.Outcome = "";
  Apply(Activation(1));
  EXPECT_THAT(Taken(), SizeIs(2));

  appsec.Outcome = "ABORTED";
  EXPECT_THAT(DestroyFails(), HasError("activation 502 ended with status ABORTED"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "501"})"));
}

// An activation taken off outside Terraform leaves the state, but only where it went live on the network in state.
TEST_F(AppsecActivation, TakenOffElsewhereIsPlannedAgain) {
  Apply(Activation(1));
  appsec.Activations[500]["status"] = "DEACTIVATED";
  appsec.Activations[500]["network"] = "PRODUCTION";
  ExpectEmptyPlan(Activation(1));
  ApplyOnly(Activation(1));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "status": "DEACTIVATED"})"));

  appsec.Activations[500]["network"] = "STAGING";
  EXPECT_EQ(Plan(Activation(1)), (Actions{{kActivation, "create"}}));
}

// A state kept from before a destroy finds its activation taken off, and plans it again.
TEST_F(AppsecActivation, ReadsAsDeactivatedOnceItsVersionIsTakenOff) {
  Apply(Activation(1));
  const json before = State(kActivation);
  Destroy();
  EXPECT_EQ(appsec.Activations[500]["status"], "DEACTIVATED");
  terraform.Seed(kActivation, before);
  EXPECT_EQ(Plan(Activation(1)), (Actions{{kActivation, "create"}}));
}

TEST_F(AppsecActivation, IsImportedFromTheHistory) {
  Apply(Activation(1, R"(note = "first")"));
  Import(Activation(1, R"(note = "first")"), kActivation, "12345:1:STAGING");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "500", "config_id": 12345, "note": "first",
                                                 "notification_emails": ["ops@example.com"]})"));

  const std::string config = Activation(1);
  EXPECT_THAT(ImportFails(config, kActivation, "12345:1:staging"),
              HasError("bad network value staging; must be either STAGING or PRODUCTION"));
  EXPECT_THAT(ImportFails(config, kActivation, "12345:1"),
              HasError("ID '12345:1' incorrectly formatted: should be of form 'configID:version:network'"));
  EXPECT_THAT(ImportFails(config, kActivation, "12345:2:PRODUCTION"),
              HasError("no activation found for configId 12345, version 2, network PRODUCTION"));
}

// The number comes from a resource being replaced, so that the plan does not know it yet.
TEST_F(AppsecActivation, AConfigurationNumberNotYetKnownIsCheckedOnceItIs) {
  const auto config = [](int number, const std::string& trigger) {
    return fmt::format(R"(
      resource "terraform_data" "number" {{
        input            = {}
        triggers_replace = ["{}"]
      }}
      resource "orbisk_appsec_activations" "it" {{
        config_id           = terraform_data.number.output
        version             = 1
        notification_emails = ["ops@example.com"]
      }})",
                       number, trigger);
  };
  Apply(config(kFirst, "a"));
  Apply(config(kFirst, "b"));
  EXPECT_THAT(Taken(), ElementsAre("ACTIVATE 1 STAGING"));

  appsec.Add("other");
  EXPECT_THAT(ApplyFails(config(kFirst + 1, "c")),
              HasError("config_id value 12346 specified in configuration differs"));
  EXPECT_THAT(Taken(), SizeIs(1));
}

// The ID holds numbers of 32 bits; cut short, 2^32 + 12345 and 2^32 + 1 would activate version 1 of 12345.
TEST_F(AppsecActivation, ANumberThatNoIDHoldsIsRefusedBeforeAnyRequest) {
  EXPECT_THAT(PlanFails(R"(
    resource "orbisk_appsec_activations" "it" {
      config_id           = 4294979641
      version             = 1
      notification_emails = ["ops@example.com"]
    })"),
              HasError("expected config_id to be in the range (-2147483648 - 2147483647), got 4294979641"));
  EXPECT_THAT(PlanFails(Activation(4294967297)),
              HasError("expected version to be in the range (-2147483648 - 2147483647), got 4294967297"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(Taken(), IsEmpty());
}

TEST_F(AppsecActivation, StaysWithItsConfiguration) {
  Apply(Activation(1));
  appsec.Add("other");
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(R"(
    resource "orbisk_appsec_activations" "it" {
      config_id           = 12346
      version             = 1
      notification_emails = ["ops@example.com"]
    })"),
              HasError("1 error occurred:\n\t* config_id value 12346 specified in configuration differs from "
                       "resource ID's value 12345"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
