// Every operation: what it sends, which statuses it accepts, what it demands of a request, how its failures begin and
// the name that it logs.
#include <gmock/gmock.h>

#include <functional>

#include "apiclient/certdesk/client.h"
#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::certdesk {
namespace {

using test::Outcome;
using testing::HasSubstr;
using testing::StartsWith;

using Runner = std::function<Status(const Client&, const Context&)>;

// Holds one operation with its request and response types erased, so that operations of different
// signatures fit in one table. Both runners reduce the answer to a Status.
struct Call {
  Runner with_request;
  Runner with_blank_request;
};

// For operations that answer a Result. Request is deduced from the member pointer and from the
// argument, so a row that pairs an operation with another operation's request does not compile.
// The decoded response is dropped and its status kept.
template <class Response, class Request>
Call Of(Result<Response> (Client::*operation)(const Context&, const Request&) const, Request request) {
  // The lambdas capture by copy: the runner is called long after Of has returned and its
  // parameters are gone. The {} in the second lambda makes a Request with its members at their
  // defaults, which is the blank request of the tests below.
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request).status(); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}).status(); }};
}

// For operations that answer a bare Status, which has no response to strip off.
template <class Request>
Call Of(Status (Client::*operation)(const Context&, const Request&) const, Request request) {
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}); }};
}

// One operation and what is expected of it. Rows are filled by position, so a member added in the
// middle would shift the values of all 27 rows. New members belong at the end, with a default.
struct Row {
  Call call;
  std::string logged;    // The name in the debug line.
  std::string sentinel;  // With which its failures begin.
  std::string request;   // "~" stands for /certdesk/v2/enrollments/10002, "@" for ~/changes/77.
  std::string accept;    // "x.v1" stands for application/vnd.orbisk.certdesk.x.v1+json.
  // Left empty for an operation that sends no body, which is still expected to send
  // "application/json". A leading "!" marks a type that is written out in full and has no charset.
  std::string content_type = "";
  std::string body = "";
  // The first one is the status with which the tests let the operation succeed, so the list must
  // not be empty and must begin with an accepted status.
  std::vector<int> statuses = {200};
  std::string required = "";  // The findings about a blank request; "!" stands for ": cannot be blank".
  // True where a blank request is refused before the debug line is written, so that the refused
  // call leaves the log empty. The other rows expect one line even then.
  bool checked_first = false;
};

// Has a value for exactly the eight members that a blank enrollment is reported to lack. For the
// contacts, the organization and the network configuration, presence is enough: an empty Contact{}
// passes and is sent as {}. The CSR also needs its CN.
const Enrollment kEnrollment{.AdminContact = Contact{},
                             .CertificateType = "san",
                             .CSR = CSR{.CN = "a.example"},
                             .NetworkConfiguration = NetworkConfiguration{},
                             .Org = Org{},
                             .RA = "lets-encrypt",
                             .TechContact = Contact{},
                             .ValidationType = "dv"};
// Compared as text, so the spacing and the order of the keys count. The keys are alphabetical.
// Flags that are false are written out, while other members that were not set are left out.
const char kEnrollmentBody[] =
    R"({"adminContact":{},"certificateType":"san","changeManagement":false,"csr":{"cn":"a.example"},)"
    R"("enableMultiStackedCertificates":false,"networkConfiguration":{"quicEnabled":false,"sniOnly":false},)"
    R"("org":{},"ra":"lets-encrypt","techContact":{},"validationType":"dv"})";
// The enrollment's ID comes before the change's here and in GetChangeRequest, but the two
// deployment schedule requests take the change first, as in {77, 10002}. Both are plain numbers,
// so swapping them would compile and show up as a wrong path.
const AcknowledgementRequest kAck{{kAcknowledge}, 10002, 77};
const char kAckBody[] = R"({"acknowledgement":"acknowledge"})";
const GetChangeRequest kChange{10002, 77};
const EnrollmentRequest kOne{10002};
// Starts with a space because it is appended directly to "struct validation:". Expanded, it reads
// " ChangeID: cannot be blank; EnrollmentID: cannot be blank."
const std::string kBoth = " ChangeID!; EnrollmentID!.";
// The findings about a nested record stand in parentheses after the member that holds it, and the
// nested list has its own full stop. That is why ".)" comes before the semicolon.
const std::string kAckRequired = " Acknowledgement: (Acknowledgement!.); ChangeID!; EnrollmentID!.";

// Builds the table anew for each call, and the loops below keep their copy alive while they run.
// RemoveEnrollment and UpdateEnrollment pass the same flag as true and as false, which shows that
// an explicit false is sent and not dropped. The last row differs in its findings: they are
// separated by a line break and have no full stop.
std::vector<Row> Rows() {
  return {
      {Of(&Client::AcknowledgeChangeManagement, kAck),
       "AcknowledgeChangeManagement",
       "acknowledging change management",
       "POST @/input/update/change-management-ack",
       "change-id.v1",
       "acknowledgement.v1",
       kAckBody,
       {200},
       kAckRequired},
      {Of(&Client::AcknowledgeDVChallenges, kAck),
       "AcknowledgeDVVhallenges",
       "acknowledging lets-encrypt-challenges",
       "POST @/input/update/lets-encrypt-challenges-completed",
       "change-id.v1",
       "acknowledgement.v1",
       kAckBody,
       {200, 202, 204},
       kAckRequired},
      {Of(&Client::AcknowledgePostVerificationWarnings, kAck),
       "AcknowledgePostVerificationWarnings",
       "acknowledging post-verification-warnings",
       "POST @/input/update/post-verification-warnings-ack",
       "change-id.v1",
       "acknowledgement.v1",
       kAckBody,
       {200},
       kAckRequired},
      {Of(&Client::AcknowledgePreVerificationWarnings, kAck),
       "AcknowledgePreVerificationWarnings",
       "acknowledging pre-verification-warnings",
       "POST @/input/update/pre-verification-warnings-ack",
       "change-id.v1",
       "acknowledgement.v1",
       kAckBody,
       {200, 202, 204},
       kAckRequired},
      {Of(&Client::CancelChange, kChange),
       "CancelChange",
       "canceling change",
       "DELETE @",
       "change-id.v1",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::CreateEnrollment, CreateEnrollmentRequest{kEnrollment, "1-ABC"}),
       "CreateEnrollment",
       "create enrollment",
       "POST /certdesk/v2/enrollments?contractId=1-ABC",
       "enrollment-status.v1",
       "enrollment.v11",
       kEnrollmentBody,
       {202},
       " contractId!; enrollment: (adminContact!; certificateType!; csr!; networkConfiguration!; org!; ra!; "
       "techContact!; validationType!.).",
       true},
      {Of(&Client::GetCertificateHistory, kOne),
       "GetCertificateHistory",
       "get certificate history",
       "GET ~/history/certificates",
       "certificate-history.v2",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::GetChangeDeploymentInfo, kChange),
       "GetChangeDeploymentInfo",
       "get change deployment info",
       "GET @/input/info/change-management-info",
       "deployment.v7",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangeHistory, kOne),
       "GetChangeHistory",
       "get change history",
       "GET ~/history/changes",
       "change-history.v5",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::GetChangeLetsEncryptChallenges, kChange),
       "GetChangeLetsEncryptChallenges",
       "fetching change for lets-encrypt-challenges",
       "GET @/input/info/lets-encrypt-challenges",
       "dv-challenges.v2",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangeManagementInfo, kChange),
       "GetChangeManagementInfo",
       "get change management info",
       "GET @/input/info/change-management-info",
       "change-management-info.v5",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangePostVerificationWarnings, kChange),
       "GetChangePostVerificationWarnings",
       "get post-verification-warnings",
       "GET @/input/info/post-verification-warnings",
       "warnings.v1",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangePreVerificationWarnings, kChange),
       "GetChangePreVerificationWarnings",
       "fetching pre-verification-warnings",
       "GET @/input/info/pre-verification-warnings",
       "warnings.v1",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangeStatus, kChange),
       "GetChangeStatus",
       "fetching change",
       "GET @",
       "change.v2",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetChangeThirdPartyCSR, kChange),
       "GetChangeThirdPartyCSR",
       "get change third-party csr",
       "GET @/input/info/third-party-csr",
       "csr.v2",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetDVHistory, kOne),
       "GetDVHistory",
       "get dv history",
       "GET ~/dv-history",
       "dv-history.v1",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::GetDeploymentSchedule, GetDeploymentScheduleRequest{77, 10002}),
       "GetDeploymentSchedule",
       "get deployment schedule",
       "GET @/deployment-schedule",
       "deployment-schedule.v1",
       "",
       "",
       {200},
       kBoth},
      {Of(&Client::GetEnrollment, GetEnrollmentRequest{10002}),
       "GetEnrollment",
       "fetching enrollment",
       "GET ~",
       "enrollment.v11",
       "",
       "",
       {200},
       " enrollmentId!.",
       true},
      {Of(&Client::GetProductionDeployment, kOne),
       "GetProductionDeployment",
       "get production deployment",
       "GET ~/deployments/production",
       "deployment.v7",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::GetStagingDeployment, kOne),
       "GetStagingDeployment",
       "get staging deployment",
       "GET ~/deployments/staging",
       "deployment.v7",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::ListDeployments, kOne),
       "ListDeployments",
       "list deployments",
       "GET ~/deployments",
       "deployments.v7",
       "",
       "",
       {200},
       " EnrollmentID!."},
      {Of(&Client::ListEnrollments, ListEnrollmentsRequest{"ctr_1-ABC"}),
       "ListEnrollments",
       "fetching enrollments",
       "GET /certdesk/v2/enrollments?contractId=ctr_1-ABC",
       "enrollments.v11",
       "",
       "",
       {200},
       " contractId!.",
       true},
      {Of(&Client::RemoveEnrollment, RemoveEnrollmentRequest{10002, true}),
       "RemoveEnrollment",
       "remove enrollment",
       "DELETE ~?allow-cancel-pending-changes=true",
       "enrollment-status.v1",
       "",
       "",
       {200, 202},
       " enrollmentId!.",
       true},
      {Of(&Client::UpdateChange, UpdateChangeRequest{{"PEM"}, 10002, 77, kThirdPartyCertAndTrustChain}),
       "UpdateChangeLetsEncryptChallenges",
       "updating change",
       "POST @/input/update/third-party-cert-and-trust-chain",
       "change-id.v1",
       "!application/vnd.orbisk.certdesk.certificate-and-trust-chain.v1+json",
       R"({"certificate":"PEM"})",
       {200},
       " Certificate: (Certificate!.); ChangeID!; EnrollmentID!."},
      {Of(&Client::UpdateDeploymentSchedule, UpdateDeploymentScheduleRequest{77, 10002}),
       "UpdateDeploymentSchedule",
       "update deployment schedule",
       "PUT @/deployment-schedule",
       "change-id.v1",
       "deployment-schedule.v1",
       "{}",
       {200},
       kBoth},
      {Of(&Client::UpdateEnrollment, UpdateEnrollmentRequest{kEnrollment, 10002, false}),
       "UpdateEnrollment",
       "update enrollment",
       "PUT ~?allow-cancel-pending-changes=false",
       "enrollment-status.v1",
       "enrollment.v11",
       kEnrollmentBody,
       {200, 202},
       " enrollment: (adminContact!; certificateType!; csr!; networkConfiguration!; org!; ra!; techContact!; "
       "validationType!.); enrollmentId!.",
       true},
      {Of(&Client::UploadThirdPartyCertAndTrustChain,
          UploadThirdPartyCertAndTrustChainRequest{10002, 77, {{{"E", "", "ECDSA"}, {"R", "T", "RSA"}}}}),
       "UploadThirdPartyCertAndTrustChain",
       "upload third-party cert and trust chain",
       "POST @/input/update/third-party-cert-and-trust-chain",
       "change-id.v1",
       "certificate-and-trust-chain.v2",
       R"({"certificatesAndTrustChains":[{"certificate":"E","keyAlgorithm":"ECDSA"},)"
       R"({"certificate":"R","trustChain":"T","keyAlgorithm":"RSA"}]})",
       {200},
       " ChangeID!\nEnrollmentID!"},
  };
}

// "@" has to be replaced first, because its replacement brings in a "~" that the outer call then
// expands. "GET @/deployment-schedule" becomes "GET ~/changes/77/deployment-schedule" and then
// "GET /certdesk/v2/enrollments/10002/changes/77/deployment-schedule". In the other order a "~"
// would be left in the path.
std::string Expanded(std::string_view request) {
  return ReplaceAll(ReplaceAll(request, "@", "~/changes/77"), "~", "/certdesk/v2/enrollments/10002");
}

// Spells out a row's short media type. "change-id.v1" becomes
// "application/vnd.orbisk.certdesk.change-id.v1+json", and as the type of a sent body it also gets
// "; charset=utf-8".
std::string MediaType(std::string_view short_form, bool sent) {
  // An empty short form means that the row names no type. For a Content-Type that stands for the
  // default, which is expected even on a GET without a body.
  if (short_form.empty()) return sent ? "application/json" : "";
  // Returned before the charset can be added, so the text after the "!" is compared exactly as the
  // row has it.
  if (short_form.starts_with("!")) return std::string(short_form.substr(1));
  return fmt::format("application/vnd.orbisk.certdesk.{}+json{}", short_form, sent ? "; charset=utf-8" : "");
}

// One body that all 27 operations must be able to decode. "enrollment" is the location from which
// a written enrollment's ID is read. An operation has to ignore the members that it does not know.
constexpr char kAnyAnswer[] = R"({"enrollment": "/certdesk/v2/enrollments/10002", "changes": []})";

// Gives the tests a client whose requests end at the sandbox, where Answer decides the reply and
// Requests() shows what was sent.
class Operations : public test::ClientTest {
 protected:
  // Replies alike to any method and path. The names after "?" are the two query parameters that
  // the rows send. The tests call this again and again within one loop and count on the latest
  // call to decide the reply. The handler keeps its own copy of the status and the body.
  void Answer(int status, std::string body) {
    sandbox.Route("* /**?contractId&allow-cancel-pending-changes",
                  [=](const test::Request&) { return test::Response{status, body}; });
  }

  // Built from the base class's session, which is constructed before this member.
  const Client client{session};
};

TEST_F(Operations, SendTheirRequests) {
  // Fails when a row is lost or added, so the number has to be changed together with the table.
  ASSERT_EQ(Rows().size(), 27);
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.request);
    // Drops the previous row's request. Without this the check for exactly one request would fail
    // from the second row on.
    sandbox.ClearRequests();
    Answer(row.statuses.front(), kAnyAnswer);
    EXPECT_EQ(Outcome(row.call.with_request(client, ctx)), "ok");

    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(sandbox.Requests().size(), 1);
    // A copy, so that it does not depend on how long the list returned by Requests() lives.
    const test::Request sent = sandbox.Requests().front();
    EXPECT_EQ(sent.Method + " " + sent.Target, Expanded(row.request));
    EXPECT_EQ(sent.Body, row.body);
    EXPECT_EQ(sent.Header("Accept"), MediaType(row.accept, false));
    // The second argument is false for a type written in full and true otherwise, so an empty type
    // is looked up as a sent one and gives "application/json".
    EXPECT_EQ(sent.Header("Content-Type"), MediaType(row.content_type, !row.content_type.starts_with("!")));
  }
}

// Tries four statuses for each row. An accepted one must give "ok", and a refused one must give a
// Problem that carries the status and stands behind the operation's sentinel.
TEST_F(Operations, AcceptTheirStatusesOnly) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.request);
    // No row accepts 201, so each operation goes through the refusal branch at least once.
    for (const int status : {200, 201, 202, 204}) {
      // A 204 has no body in HTTP, so the operations that accept it must succeed without anything
      // to decode.
      Answer(status, status == 204 ? "" : kAnyAnswer);
      const Status outcome = row.call.with_request(client, ctx);
      if (std::ranges::find(row.statuses, status) != row.statuses.end()) {
        EXPECT_EQ(Outcome(outcome), "ok") << status;
        continue;
      }
      // As finds the Problem behind the sentinel that wraps it and gives null for another kind of
      // error. The ASSERT below therefore has to come before the pointer is used.
      const auto* problem = outcome.As<Problem>();
      ASSERT_TRUE(problem) << status << ": " << Outcome(outcome);
      // The body that was sent back names no status, so this number can only come from the HTTP
      // answer.
      EXPECT_EQ(problem->StatusCode, status);
      // The end of the expected text is taken from the problem itself. This test thus fixes the
      // sentinel and the way the two are joined, not the wording of a problem.
      EXPECT_EQ(Outcome(outcome), row.sentinel + ": " + problem->Text());
    }
  }
}

TEST_F(Operations, RefuseABlankRequestAndSendNothing) {
  for (const Row& row : Rows()) {
    const Status status = row.call.with_blank_request(client, ctx);
    // For GetEnrollment the row's " enrollmentId!." gives "fetching enrollment: struct validation:
    // enrollmentId: cannot be blank."
    EXPECT_EQ(Outcome(status),
              row.sentinel + ": struct validation:" + ReplaceAll(row.required, "!", ": cannot be blank"));
    // Callers can recognize a refused request by this error without reading the text, even though
    // the sentinel comes before it.
    EXPECT_TRUE(status.Is(ErrStructValidation)) << row.sentinel;
  }
  // Checked once after the loop, because nothing clears the list in between: a request sent by any
  // row would still be there.
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Operations, LogTheirNames) {
  // Runs one call and returns what it logged at the debug level. The outcome is dropped on
  // purpose, since other tests check it.
  const auto logged = [&](const Runner& run) {
    return test::CapturedLog("debug", [&] { std::ignore = run(client, ctx); });
  };
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.logged);
    Answer(row.statuses.front(), kAnyAnswer);
    const std::string sent = logged(row.call.with_request);
    // Counts line breaks to make sure that a call logs one line. A second debug line, or a line
    // break inside the first, would fail here.
    EXPECT_EQ(std::ranges::count(sent, '\n'), 1) << sent;
    EXPECT_THAT(sent, HasSubstr(row.logged));
    // The enrollment operations check a request before they log; the others log it first.
    EXPECT_EQ(std::ranges::count(logged(row.call.with_blank_request), '\n'), row.checked_first ? 0 : 1);
  }
}

// Sends an accepted status with a body that is not JSON, so the failure comes from decoding the
// answer and not from refusing its status.
TEST_F(Operations, WordAFailedSendWithTheirSentinels) {
  for (const Row& row : Rows()) {
    Answer(row.statuses.front(), "<html>");
    const Status status = row.call.with_request(client, ctx);
    // Nothing is decoded from an acknowledgement or an upload.
    if (row.logged.starts_with("Acknowledge") || row.logged.starts_with("Upload")) {
      // These operations must succeed in spite of the unreadable body. The names are matched by
      // their beginning, so a new operation whose logged name starts the same way is held to this
      // too.
      EXPECT_EQ(Outcome(status), "ok") << row.logged;
      continue;
    }
    // Only the beginning is compared, because the rest is the decoder's own message.
    EXPECT_THAT(Outcome(status), StartsWith(row.sentinel + ": request failed: unmarshaling output: "));
  }
}

}  // namespace
}  // namespace orbisk::certdesk
