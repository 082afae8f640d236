/*
 * Runs the DV validation resource against a simulated service and checks how it waits for a
 * change, acknowledges its challenges and reports its status. A test queues the steps of a change
 * through `Enrollment`, applies the text that `Validation` renders for the returned number, then
 * compares the recorded requests and the Terraform state. The steps drive the outcome: a status
 * read moves past a step that awaits nothing, while one that names an input holds until it is
 * acknowledged. Request counts run from the start of a test unless `ClearRequests` is called.
 */
#include "tests/providers/certdesk/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kValidation[] = "orbisk_certdesk_dv_validation.it";
// One pattern both selects the requests that a fault hits and counts those sent, so refused
// attempts are counted too.
constexpr char kAcknowledge[] =
    "POST /certdesk/v2/enrollments/{id}/changes/{change}/input/update/lets-encrypt-challenges-completed";

class DVValidation : public CertdeskTest {
 protected:
  // A DV enrollment whose change is at these steps.
  int64_t Enrollment(std::deque<Certdesk::Step> steps) {
    // An empty queue gives an enrollment with no pending change.
    return certdesk.Add(R"({"validationType": "dv", "csr": {"cn": "a.example.com"}})"_json, "1-ABC", std::move(steps));
  }

  static std::string Validation(int64_t id, const std::string& more = "") {
    // Doubled braces come out of `fmt` as single ones; the two single pairs take the number and
    // `more`, which lands inside the resource block.
    return fmt::format(R"(
      resource "orbisk_certdesk_dv_validation" "it" {{
        enrollment_id = {}
        {}
      }})",
                       id, more);
  }
};

TEST_F(DVValidation, AcknowledgesOnceTheChangeAsksAndFollowsItsStatus) {
  const int64_t id =
      Enrollment({{"new"}, {"wait-dv-setup"}, {"coodinate-domain-validation", "lets-encrypt-challenges"}});
  sandbox.Inject(kAcknowledge, Fault::Status(503, "busy").Times(2));
  ApplyOnly(Validation(id));
  // Two refusals with 503 and the attempt that is accepted make three.
  EXPECT_THAT(sandbox.Requests(kAcknowledge), SizeIs(3));
  EXPECT_EQ(sandbox.Requests(kAcknowledge).back().Json(), R"({"acknowledgement": "acknowledge"})"_json);
  EXPECT_EQ(State(kValidation)["status"], "dv-validation-in-progress");

  // The change moves on, and the refresh follows it; once nothing is pending, the status stays.
  ApplyOnly(Validation(id));
  EXPECT_EQ(State(kValidation)["status"], "complete");
  Apply(Validation(id));
  EXPECT_EQ(State(kValidation)["status"], "complete");

  // Without this, the acknowledgements above would count as writes of the destroy.
  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kValidation), json());
}

TEST_F(DVValidation, RetriesARefusedAcknowledgementEveryTenSecondsUntilTheTimeOut) {
  const int64_t id = Enrollment({{"coodinate-domain-validation", "lets-encrypt-challenges"}});
  sandbox.Inject(kAcknowledge, Fault::Status(503, "busy").Always());
  EXPECT_THAT(ApplyFails(Validation(id, R"(timeouts { default = "25s" })")),
              HasError("retry timeout reached - error sending acknowledgement request: acknowledging "
                       "lets-encrypt-challenges: API error"));
  // The next attempt would fall at 30 seconds, past the 25 that the timeout allows.
  EXPECT_THAT(sandbox.Requests(kAcknowledge), SizeIs(3));  // At 0, 10 and 20 seconds.
  EXPECT_EQ(State(kValidation), json());
}

TEST_F(DVValidation, AChangeThatIsCompleteEndsTheWaitWithNothingToAcknowledge) {
  const int64_t id = Enrollment({{"complete"}});
  Apply(Validation(id));
  EXPECT_THAT(sandbox.Requests(kStatusRoute), SizeIs(1));
  EXPECT_THAT(sandbox.Requests(kAcknowledge), IsEmpty());
  EXPECT_EQ(State(kValidation)["id"], std::to_string(id));
}

TEST_F(DVValidation, AnEnrollmentWithNothingPendingIsValidatedAtOnce) {
  const int64_t id = Enrollment({});
  Apply(Validation(id));
  EXPECT_THAT(sandbox.Requests(kStatusRoute), IsEmpty());
  // No change was followed, so the status is null rather than "complete".
  EXPECT_EQ(State(kValidation)["status"], json());
}

TEST_F(DVValidation, FailsWithTheChangesErrorDescription) {
  // The third member of a step is its description, which has to reach the error with the percent
  // sign intact.
  const int64_t id = Enrollment({{"new"}, {"failed", "", "50% of the domains failed"}});
  EXPECT_THAT(ApplyFails(Validation(id)), HasError("50% of the domains failed"));
  EXPECT_THAT(sandbox.Requests(kAcknowledge), IsEmpty());
}

TEST_F(DVValidation, AnInterruptedWaitLeavesNothingAndTheNextApplyAcknowledgesOnce) {
  const int64_t id = Enrollment({{"new"}, {"wait-dv-setup"}});
  EXPECT_THAT(ApplyFails(Validation(id, R"(timeouts { default = "1m" })")),
              HasError("change status context terminated: context deadline exceeded"));
  EXPECT_EQ(State(kValidation), json());

  // Slower status reads leave time for the interrupt to arrive while the wait is still polling.
  sandbox.Inject(kStatusRoute, Fault::Delay(std::chrono::milliseconds(100)).Always());
  terraform.Configure(Validation(id));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kStatusRoute, 3);
  run.Interrupt();
  EXPECT_FALSE(run.Wait().Succeeded());
  EXPECT_EQ(State(kValidation), json());
  sandbox.ClearFaults();

  // `PendingChange` gives -1 when nothing is pending, so this lookup relies on the change having
  // outlived both cut applies.
  certdesk.Changes.at(certdesk.PendingChange(id)).Steps = {{"coodinate-domain-validation", "lets-encrypt-challenges"}};
  ApplyOnly(Validation(id));
  // The count covers all three applies, so neither of the cut ones had sent an acknowledgement.
  EXPECT_THAT(sandbox.Requests(kAcknowledge), SizeIs(1));
  EXPECT_EQ(Plan(Validation(id, R"(sans = ["b.example.com"])")), (Actions{{kValidation, "replace"}}));
}

}  // namespace
}  // namespace orbisk::test
