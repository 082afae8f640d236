// What the operations add to the road: query flags, the written enrollment's ID, the rules of the records and the
// service's problem record.
#include <gmock/gmock.h>

#include "apiclient/certdesk/client.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::certdesk {
namespace {

using test::Outcome;

// Adds to the base fixture an enrollment that passes validation, from which the tests build their
// requests and their invalid variants.
class Records : public test::ClientTest {
 protected:
  void Answer(int status, std::string body) {
    // Lists the query parameters that this file's tests send. A test that sends another one should
    // add its name here.
    sandbox.Route(
        "* /**?contractId&allow-duplicate-cn&deploy-not-after&deploy-not-before&allow-cancel-pending-changes"
        "&allow-staging-bypass&force-renewal&renewal-date-check-override",
        [=](const test::Request&) { return test::Response{status, body}; });
  }

  // The target of the latest request. At least one must have been sent, since back() on an empty
  // list is undefined.
  std::string SentTarget() const { return sandbox.Requests().back().Target; }

  const Client client{session};
  // The validation type is deliberately not "dv": the rule about the preferred trust chain applies
  // just to the other types, and a case below needs to break it.
  const Enrollment enrollment{.AdminContact = Contact{},
                              .CertificateType = "third-party",
                              .CSR = CSR{.CN = "a.example"},
                              .NetworkConfiguration = NetworkConfiguration{},
                              .Org = Org{},
                              .RA = "third-party",
                              .TechContact = Contact{},
                              .ValidationType = "third-party"};
};

TEST_F(Records, SendQueryFlagsOnlyWhenSet) {
  Answer(202, R"({"enrollment": "/certdesk/v2/enrollments/10002"})");
  // The members are given by position, with the date for deploy-not-after before the one for
  // deploy-not-before. The ID is not part of the request: it is the 10002 that ends the location
  // in the answer.
  EXPECT_EQ(client.CreateEnrollment(ctx, {enrollment, "1-ABC", "2026-02-01", "2026-01-01", true})->ID, 10002);
  // The parameters are ordered by name, not by their place in the request.
  EXPECT_EQ(SentTarget(),
            "/certdesk/v2/enrollments?allow-duplicate-cn=true&contractId=1-ABC&deploy-not-after=2026-02-01"
            "&deploy-not-before=2026-01-01");
  // Flags that were never set leave no trace, not even a "?".
  EXPECT_EQ(client.UpdateEnrollment(ctx, {enrollment, 10002})->ID, 10002);
  EXPECT_EQ(SentTarget(), "/certdesk/v2/enrollments/10002");
  // A flag set to false is sent as "=false", unlike one that is not set. The two empty strings add
  // no parameter.
  ASSERT_EQ(Outcome(client.UpdateEnrollment(ctx, {enrollment, 10002, true, false, "", "", true, false})), "ok");
  EXPECT_EQ(SentTarget(),
            "/certdesk/v2/enrollments/10002?allow-cancel-pending-changes=true&allow-staging-bypass=false"
            "&force-renewal=true&renewal-date-check-override=false");
  // Removing an enrollment succeeds without a location in the answer, so nothing here depends on
  // an ID.
  Answer(200, "{}");
  ASSERT_EQ(Outcome(client.RemoveEnrollment(ctx, {10002})), "ok");
  EXPECT_EQ(SentTarget(), "/certdesk/v2/enrollments/10002");
}

// The status is accepted, but the location ends in "abc" and gives no ID. The caller gets an error
// although the service has already taken the enrollment, so the error does not mean that nothing
// was written.
TEST_F(Records, FailAfterTheWriteWhenTheLocationHasNoNumber) {
  Answer(202, R"({"enrollment": "/certdesk/v2/enrollments/abc"})");
  const auto created = client.CreateEnrollment(ctx, {enrollment, "1-ABC"});
  EXPECT_THAT(Outcome(created), testing::StartsWith("create enrollment: location URL is invalid: "));
  EXPECT_TRUE(created.Is(ErrLocationInvalid));
  // Shows that the request did go out, and that the failure did not cause a second one.
  EXPECT_EQ(sandbox.Requests().size(), 1);
}

// The number is the last segment of the path. A query and a fragment are cut off first, so
// "/7?x=1#y" gives 7. A sign is allowed, so ".../10002/changes/-3" gives -3 and not 10002. A slash
// at the end leaves an empty last segment, which is an error.
TEST_F(Records, TakeTheNumberThatEndsALocation) {
  EXPECT_EQ(*GetIDFromLocation("/certdesk/v2/enrollments/10002"), 10002);
  EXPECT_EQ(*GetIDFromLocation("https://host.example/certdesk/v2/enrollments/7?x=1#y"), 7);
  EXPECT_EQ(*GetIDFromLocation("/certdesk/v2/enrollments/10002/changes/-3"), -3);
  EXPECT_FALSE(GetIDFromLocation("/certdesk/v2/enrollments/7/").ok());
  EXPECT_FALSE(GetIDFromLocation("/certdesk/v2/enrollments/abc").ok());
}

TEST_F(Records, CheckTheirRules) {
  // The function gets its own copy of the valid enrollment and returns it with one thing changed,
  // so the cases do not affect one another.
  struct Case {
    std::function<Enrollment(Enrollment)> change;
    std::string findings;
  };
  const std::vector<Case> cases = {
      {[](Enrollment e) { return e; }, ""},
      {[](Enrollment e) {
         // Not allowed while the validation type is "third-party". The next case sets the same
         // value together with "dv" and passes.
         e.CSR->PreferredTrustChain = "isrg";
         return e;
       },
       "csr.preferredTrustChain: must be blank when 'validationType' is not 'dv'."},
      {[](Enrollment e) {
         e.CSR->PreferredTrustChain = "isrg";
         e.ValidationType = "dv";
         return e;
       },
       ""},
      {[](Enrollment e) {
         // Removes the whole record, which is reported as "csr" itself. Clearing just its CN, as
         // the last case does, is reported inside parentheses.
         e.CSR.reset();
         return e;
       },
       "csr: cannot be blank."},
      {[](Enrollment e) {
         e.NetworkConfiguration->OCSPStapling = "ON";
         return e;
       },
       "networkConfiguration: (ocspStapling: must be a valid value.)."},
      {[](Enrollment e) {
         e.CSR->CN = "";
         return e;
       },
       "csr: (cn: cannot be blank.)."},
  };
  for (const Case& it : cases) {
    // Validate gathers the findings, and JoinValidationErrors turns them into one error, or into
    // an ok status when there are none.
    const auto status = JoinValidationErrors(Validate(it.change(enrollment)));
    EXPECT_EQ(status.ok() ? "" : status.error().Text(), it.findings);
  }
  // The CSR is present but empty, so its finding is nested, while the members that are missing
  // altogether are reported by their own names.
  EXPECT_EQ(Outcome(client.CreateEnrollment(ctx, {.Enrollment = {.CSR = CSR{}}})),
            "create enrollment: struct validation: contractId: cannot be blank; enrollment: (adminContact: cannot be "
            "blank; certificateType: cannot be blank; csr: (cn: cannot be blank.); networkConfiguration: cannot be "
            "blank; org: cannot be blank; ra: cannot be blank; techContact: cannot be blank; validationType: cannot "
            "be blank.).");
  // The comparison is case-sensitive, so "Acknowledge" is refused. The enrollment ID of -1 causes
  // no finding: a negative number does not count as blank.
  EXPECT_EQ(Outcome(client.AcknowledgeDVChallenges(ctx, {{"Acknowledge"}, -1, 7})),
            "acknowledging lets-encrypt-challenges: struct validation: Acknowledgement: (Acknowledgement: must be a "
            "valid value.).");
  // Findings about list elements are grouped in a block for each index. "rsa" is refused for its
  // case, and a missing algorithm is reported as blank, not as invalid.
  EXPECT_EQ(Outcome(client.UploadThirdPartyCertAndTrustChain(ctx, {1, 2, {{{"C", "", "rsa"}, {"C", "", ""}}}})),
            "upload third-party cert and trust chain: struct validation: CertificatesAndTrustChains[0]: {\n"
            "\tKeyAlgorithm: value 'rsa' is invalid. Must be one of: 'RSA', 'ECDSA'\n}\n"
            "CertificatesAndTrustChains[1]: {\n\tKeyAlgorithm: cannot be blank\n}");
  EXPECT_EQ(Outcome(client.UpdateChange(ctx, {{}, 1, 2, "other"})),
            "updating change: struct validation: AllowedInputTypeParam: must be a valid value; Certificate: "
            "(Certificate: cannot be blank.).");
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

// An input type that is not known is refused, as the test above shows, but an empty one is let
// through. The path then ends with the slash after "update", and the body goes out under the
// default media type.
TEST_F(Records, SendAnEmptyInputTypeToTheBarePath) {
  Answer(200, "{}");
  ASSERT_EQ(Outcome(client.UpdateChange(ctx, {{"PEM"}, -1, 2, ""})), "ok");
  const test::Request sent = sandbox.Requests().back();
  EXPECT_EQ(sent.Target, "/certdesk/v2/enrollments/-1/changes/2/input/update/");
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
}

TEST_F(Records, ReportTheServicesProblems) {
  // The body claims 500 while the answer's status is 404. The status of the answer wins, in the
  // text as well as in the problem.
  Answer(404, R"({"type": "t", "title": "gone", "detail": "d", "statusCode": 500})");
  const auto read = client.GetEnrollment(ctx, {10002});
  EXPECT_EQ(Outcome(read),
            "fetching enrollment: API error: \n{\n\t\"type\": \"t\",\n\t\"title\": \"gone\",\n\t\"detail\": \"d\",\n"
            "\t\"statusCode\": 404\n}");
  ASSERT_TRUE(read.As<Problem>());
  EXPECT_TRUE(read.Is(api::ErrNotFound));
  // Two problems match when their content does, and the status is part of it: the same record with
  // 400 does not match.
  EXPECT_TRUE(read.Is(Error::Of(Problem{.Type = "t", .Title = "gone", .Detail = "d", .StatusCode = 404})));
  EXPECT_FALSE(read.Is(Error::Of(Problem{.Type = "t", .Title = "gone", .Detail = "d", .StatusCode = 400})));

  // A body that is not the record is kept as it came.
  Answer(500, "a &lt; b");
  const auto failed = client.ListDeployments(ctx, {10002});
  ASSERT_TRUE(failed.As<Problem>());
  EXPECT_EQ(failed.As<Problem>()->Title,
            "Failed to unmarshal error body. CERTDESK API failed. Check details for more information.");
  // The entity stays as it is: "&lt;" is not turned into "<".
  EXPECT_EQ(failed.As<Problem>()->Detail, "a &lt; b");
  EXPECT_EQ(failed.As<Problem>()->StatusCode, 500);
}

// A member that is missing and one that is null both decode to an absent value, which callers have
// to test before they use it. An empty list inside a record that is present stays an empty list.
TEST_F(Records, DecodeAChangeWithoutStatusAsAbsent) {
  Answer(200, R"({"allowedInput": []})");
  const auto change = client.GetChangeStatus(ctx, {1, 2});
  ASSERT_EQ(Outcome(change), "ok");
  EXPECT_FALSE(change->StatusInfo);
  Answer(200, R"({"staging": null, "production": {"multiStackedCertificates": []}})");
  const auto deployments = client.ListDeployments(ctx, {1});
  EXPECT_FALSE(deployments->Staging);
  EXPECT_TRUE(deployments->Production->MultiStackedCertificates.empty());
}

}  // namespace
}  // namespace orbisk::certdesk
