/*
 * Runs the enrollment resource through Terraform against a fake service whose changes move through
 * scripted steps. A test sets the steps, and where it matters the challenges, before the apply,
 * because an order takes its script when it is made. The provider sends the order, polls its
 * change until that waits for the challenges, and copies the open ones into the state. The tests
 * then look at three places: the requests the sandbox recorded, the state, and the change left in
 * the service. In a fresh test the first enrollment is 10002 with change 77, and an update opens
 * change 78.
 */
#include "base/text.h"
#include "tests/providers/certdesk/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using DVEnrollment = CertdeskTest;

TEST_F(DVEnrollment, CreatesWithoutMutualAuthenticationThenAddsIt) {
  // Of these challenges two reach the state, the http-01 and dns-01 of a.example.com. Its
  // tls-alpn-01 has no attribute to go to, b.example.com is already VALIDATED although its
  // challenge still says pending, and the challenge of c.example.com is itself valid.
  certdesk.Challenges = R"([
    {"domain": "a.example.com", "validationStatus": "IN_PROGRESS", "challenges": [
      {"type": "http-01", "status": "pending", "fullPath": "http://a.example.com/t", "responseBody": "ra"},
      {"type": "dns-01", "status": "pending", "fullPath": "_acme-challenge.a.example.com", "responseBody": "da"},
      {"type": "tls-alpn-01", "status": "pending", "fullPath": "x", "responseBody": "x"}]},
    {"domain": "b.example.com", "validationStatus": "VALIDATED", "challenges": [
      {"type": "http-01", "status": "pending", "fullPath": "http://b.example.com/t", "responseBody": "rb"}]},
    {"domain": "c.example.com", "validationStatus": "IN_PROGRESS", "challenges": [
      {"type": "http-01", "status": "valid", "fullPath": "http://c.example.com/t", "responseBody": "rc"}]}])"_json;
  // The wait goes on through the first two statuses and ends at the third, whose second member
  // names the input the change waits for.
  certdesk.DVSteps = {{"new"}, {"wait-dv-setup"}, {"coodinate-domain-validation", "lets-encrypt-challenges"}};
  Apply(DVConfig({.network = R"(client_mutual_authentication {
                                  set_id       = "12345"
                                  ocsp_enabled = true
                                })"}));

  const auto writes = sandbox.Writes();
  // Two writes from a single apply: the create goes out without the mutual authentication, and an
  // update of the new enrollment adds it.
  ASSERT_THAT(writes, SizeIs(2));
  EXPECT_EQ(writes[0].Target, "/certdesk/v2/enrollments?contractId=1-ABC");
  // Needs a check of its own, because HasMembers below compares the listed members and would let
  // an extra one pass.
  EXPECT_FALSE(writes[0].Json()["networkConfiguration"].contains("clientMutualAuthentication"));
  EXPECT_THAT(writes[0].Json(), HasMembers(R"({"certificateType": "san", "validationType": "dv",
      "ra": "lets-encrypt", "enableMultiStackedCertificates": false, "signatureAlgorithm": "SHA-256",
      "certificateChainType": "default",
      "csr": {"cn": "a.example.com", "sans": ["b.example.com"], "c": "US", "l": "Town", "o": "Example"},
      "networkConfiguration": {"geography": "core", "secureNetwork": "enhanced-tls", "sniOnly": true,
                               "quicEnabled": false,
                               "dnsNameSettings": {"cloneDnsNames": false, "dnsNames": ["b.example.com"]}}})"));
  // The create's change is still pending when the update is sent, so the request has to allow its
  // cancelling.
  EXPECT_EQ(writes[1].Target, "/certdesk/v2/enrollments/10002?allow-cancel-pending-changes=true");
  EXPECT_EQ(writes[1].Json()["networkConfiguration"]["clientMutualAuthentication"],
            R"({"authenticationOptions": {"ocsp": {"enabled": true}, "sendCaListToClient": false},
                "setId": "12345"})"_json);
  // The change of the update: two pending statuses, then the one that waits for the challenges.
  EXPECT_THAT(sandbox.Requests("GET /certdesk/v2/enrollments/10002/changes/78"), SizeIs(testing::Ge(3)));

  const json state = State(kDV);
  EXPECT_EQ(state["id"], "10002");
  EXPECT_EQ(state["http_challenges"],
            R"([{"domain": "a.example.com", "full_path": "http://a.example.com/t", "response_body": "ra"}])"_json);
  EXPECT_EQ(
      state["dns_challenges"],
      R"([{"domain": "a.example.com", "full_path": "_acme-challenge.a.example.com", "response_body": "da"}])"_json);
  EXPECT_EQ(state["certificate_type"], "san");
}

// What the plan cannot know of the challenges yet, it leaves unknown, so that what reads them in the same run gets
// what the create read.
TEST_F(DVEnrollment, ChallengesFeedRecordsInTheSameApply) {
  // The configuration names two domains, but just b.example.com has something open. A plan that
  // promised a challenge for each name would contradict this result, and Terraform fails an apply
  // whose result differs from what was planned.
  certdesk.Challenges = R"([
    {"domain": "a.example.com", "validationStatus": "VALIDATED", "challenges": []},
    {"domain": "b.example.com", "validationStatus": "IN_PROGRESS", "challenges": [
      {"type": "dns-01", "status": "pending", "fullPath": "_acme-challenge.b.example.com", "responseBody": "db"}]}])"_json;
  certdesk.DVSteps = {{"new"}, {"wait-dv-setup"}, {"coodinate-domain-validation", "lets-encrypt-challenges"}};
  // The expression reads dns_challenges of an enrollment that does not exist yet. It must stay
  // unknown in the plan and be worked out after the create, giving one "path=body" pair here.
  Apply(DVConfig() + R"(
    resource "terraform_data" "records" {
      input = join(",", [for c in orbisk_certdesk_dv_enrollment.it.dns_challenges : "${c.full_path}=${c.response_body}"])
    })");
  EXPECT_EQ(State("terraform_data.records")["output"]["value"], "_acme-challenge.b.example.com=db");
  EXPECT_EQ(
      State(kDV)["dns_challenges"],
      R"([{"domain": "b.example.com", "full_path": "_acme-challenge.b.example.com", "response_body": "db"}])"_json);
}

TEST_F(DVEnrollment, PlansLowerCasedChallengesForNewNames) {
  Apply(DVConfig());
  const std::string more = DVConfig({.sans = R"(["b.example.com", "C.Example.com"])"});
  EXPECT_EQ(Plan(more), (Actions{{kDV, "update"}}));
  // The plan is saved to a file so that its planned values, and not just its actions, can be read
  // back.
  terraform.Configure(more);
  ASSERT_TRUE(terraform.Plan({"-out=plan"}).Succeeded());
  const json after = terraform.Changes("plan")[kDV]["after"]["http_challenges"];
  // The added "C.Example.com" has to be planned as "c.example.com", next to the two names that
  // were there before. The order is left open.
  EXPECT_THAT(after, testing::UnorderedElementsAre(HasMembers(R"({"domain": "a.example.com"})"),
                                                   HasMembers(R"({"domain": "b.example.com"})"),
                                                   HasMembers(R"({"domain": "c.example.com"})")));
}

// A create whose change stops at the pre-verification warnings leaves the enrollment made but tainted: its refusal
// names the untaint, after which the apply that its words ask for acknowledges the warnings of the same change,
// which the service has held at that step, rather than removing the enrollment and ordering another.
TEST_F(DVEnrollment, AnEnrollmentHeldAtPreVerificationIsAcknowledgedAsItsWordsSay) {
  const std::string held = "wait-review-pre-verification-safety-checks";
  const std::string acknowledgement = "pre-verification-warnings-acknowledgement";
  // A row holds the resource, the configuration that gets stuck, the one that gets it moving
  // again, and the advice the refusal must give. The third-party resource has two ways out, so its
  // advice is longer.
  const struct {
    std::string_view address;
    std::string config, acknowledged, how;
  } cases[] = {
      {kDV, DVConfig(), DVConfig({.more = "acknowledge_pre_verification_warnings = true"}),
       "set `acknowledge_pre_verification_warnings = true`"},
      {kThirdParty, ThirdPartyConfig(), ThirdPartyConfig({.more = "acknowledge_pre_verification_warnings = true"}),
       "set `acknowledge_pre_verification_warnings = true`, or name each warning in `auto_approve_warnings`,"},
      {kThirdParty, ThirdPartyConfig({.more = R"(auto_approve_warnings = ["RETRY_REQUIRED"])"}),
       ThirdPartyConfig({.more = R"(auto_approve_warnings = ["RETRY_REQUIRED", "CERTIFICATE_HAS_NULL_ISSUER"])"}),
       "set `acknowledge_pre_verification_warnings = true`, or name each warning in `auto_approve_warnings`,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    // The cases share one service, so each clears what the one before may have left.
    certdesk.Enrollments.clear();
    const Certdesk::Step awaits{"coodinate-domain-validation", "lets-encrypt-challenges"};
    // Both scripts are set for every case, as the rows cover both resources. Each stops at the
    // same held step and differs in what it waits for afterwards.
    certdesk.DVSteps = {{"new"}, {held, acknowledgement}, awaits};
    certdesk.ThirdPartySteps = {
        {"new"}, {held, acknowledgement}, {"wait-upload-third-party", "third-party-certificate"}};
    certdesk.NextPreWarnings = "Certificate has a null issuer";
    sandbox.ClearRequests();
    const Diagnostics refused = ApplyFails(c.config);
    // Only the third row meets both conditions. It approves RETRY_REQUIRED while the service
    // reports the null issuer, so the refusal names the code still unapproved. The second row has
    // the same advice but approves nothing, and gets the general text, as the first does.
    const std::string summary =
        c.how.contains("auto_approve") && c.config.contains("RETRY")
            ? R"(warnings cannot be approved: "CERTIFICATE_HAS_NULL_ISSUER")"
            : "enrollment pre-verification returned warnings and the enrollment cannot be validated. Please fix the "
              "issues or set acknowledge_pre_verification_warnings flag to true then run 'terraform apply' again: "
              "Certificate has a null issuer";
    // Read from the state rather than written as 10002, since later cases order further
    // enrollments from the same service.
    const int64_t id = std::stoll(State(c.address)["id"].get<std::string>());
    EXPECT_THAT(refused, HasError(summary, fmt::format("Enrollment {} was made, and its change waits at the "
                                                       "pre-verification checks. Terraform marks the enrollment "
                                                       "tainted, so the next apply would remove it, cancelling that "
                                                       "change, and order another: run `terraform untaint <its "
                                                       "address>` first. Then {} and run `terraform apply`, which "
                                                       "acknowledges the warnings of this same change.",
                                                       id, c.how)));
    // The refusal must come before any acknowledgement is posted; one sent here would let the
    // change go on without the user's consent.
    EXPECT_THAT(sandbox.Requests(kInputRoute), IsEmpty());
    EXPECT_TRUE(Tainted(c.address));
    const int64_t change = certdesk.PendingChange(id);
    // The change still stands at the held step, which is what makes it possible to acknowledge it
    // later.
    EXPECT_EQ(certdesk.Changes.at(change).Steps.front().Status, held);

    // Without the untaint the next plan would be a replacement, and the update expected below
    // could not happen.
    ASSERT_TRUE(terraform.Run({"untaint", std::string(c.address)}).Succeeded());
    sandbox.ClearRequests();
    EXPECT_EQ(Apply(c.acknowledged).Planned, (Actions{{std::string(c.address), "update"}}));
    ASSERT_THAT(sandbox.Writes(), SizeIs(1));  // The acknowledgement alone: no removal, and no second order.
    // The path carries the enrollment and change noted before the second apply, so an
    // acknowledgement of some newer change would fail here.
    EXPECT_EQ(sandbox.Writes()[0].Path(), fmt::format("/certdesk/v2/enrollments/{}/changes/{}/input/update/"
                                                      "pre-verification-warnings-ack",
                                                      id, change));
    EXPECT_EQ(State(c.address)["id"], std::to_string(id));
    EXPECT_TRUE(certdesk.Enrollments.contains(id));
    // Empties the state for the next case; the second and third rows use the same address.
    EXPECT_TRUE(Destroy().Succeeded());
  }
}

TEST_F(DVEnrollment, AcknowledgesWarningsOnceAlthoughTheNextReadStillShowsThem) {
  const std::string review = "wait-review-pre-verification-safety-checks";
  const std::string input = "pre-verification-warnings-acknowledgement";
  // The held status comes twice in a row. A provider that acknowledged at every read of it would
  // post two inputs where one is expected.
  certdesk.DVSteps = {
      {"new"}, {review, input}, {review, input, "", true}, {"coodinate-domain-validation", "lets-encrypt-challenges"}};
  certdesk.NextPreWarnings = "Certificate has a null issuer";
  Apply(DVConfig({.more = "acknowledge_pre_verification_warnings = true"}));
  EXPECT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
}

TEST_F(DVEnrollment, FailsWithTheErrorDescriptionOfItsChange) {
  // The third member is the error the service reports for the step. Its percent sign has to reach
  // the user unchanged, so the text must not pass through anything that takes it for a format.
  certdesk.DVSteps = {{"new"}, {"wait-dv-setup", "", "CAA records forbid 100% of the issuers"}};
  EXPECT_THAT(ApplyFails(DVConfig()), HasError("CAA records forbid 100% of the issuers"));
  // The order was accepted before its change failed, so the enrollment stays in the state, where
  // Terraform can still remove it.
  EXPECT_EQ(State(kDV)["id"], "10002");
}

// A deadline that passes while the change is set up loses nothing: the enrollment stays, untainted, with no challenge
// yet, and the next apply waits for the same change instead of removing the enrollment and ordering another.
TEST_F(DVEnrollment, KeepsItsChangeWhenTheDeadlinePassesInTheWait) {
  certdesk.DVSteps = {{"new"}, {"wait-dv-setup"}};  // Set up until the test moves it on.
  const std::string config = DVConfig({.more = R"(timeouts { default = "1m" })"});
  const Outcome cut = ApplyOnly(config);
  // A warning and not an error: Terraform taints a resource whose create ends in an error, and the
  // next apply would then replace it.
  EXPECT_THAT(cut.Diagnostics, HasWarning("the change of enrollment 10002 is still pending")) << cut;
  EXPECT_FALSE(Tainted(kDV));
  EXPECT_THAT(State(kDV), HasMembers(R"({"id": "10002", "verification_pending": true, "http_challenges": [],
      "dns_challenges": []})"));

  // Moves the same change 77 on by hand, so the second apply finds it one step before the
  // challenges.
  certdesk.Changes.at(77).Steps = {{"wait-dv-setup"}, {"coodinate-domain-validation", "lets-encrypt-challenges"}};
  sandbox.ClearRequests();
  // The configuration is the same as before, yet an update is planned: verification_pending, true
  // in the state, is what is left to settle. It turns null once the challenges are read.
  EXPECT_EQ(Apply(config).Planned, (Actions{{kDV, "update"}}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());  // No second order, and no removal.
  EXPECT_EQ(certdesk.PendingChange(10002), 77);
  EXPECT_THAT(State(kDV), HasMembers(R"({"id": "10002", "verification_pending": null})"));
  EXPECT_THAT(State(kDV)["http_challenges"], SizeIs(2));

  // So does one that passes in the wait of an update: the change that it sent is not sent again.
  certdesk.DVSteps = {{"new"}, {"wait-dv-setup"}};
  // The added name makes this a real update, which sends its order and opens change 78 before the
  // deadline cuts the wait.
  const std::string more =
      DVConfig({.sans = R"(["b.example.com", "c.example.com"])", .more = R"(timeouts { default = "1m" })"});
  EXPECT_THAT(ApplyOnly(more).Diagnostics, HasWarning("the change of enrollment 10002 is still pending"));
  certdesk.Changes.at(78).Steps = {{"coodinate-domain-validation", "lets-encrypt-challenges"}};
  sandbox.ClearRequests();
  // The names were sent by the apply that ran out of time, so this one has to wait and nothing
  // more. Had the state kept the old names, they would be sent again and a new change would
  // replace 78.
  EXPECT_EQ(Apply(more).Planned, (Actions{{kDV, "update"}}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(certdesk.PendingChange(10002), 78);
  // One for each of the three names, so the challenges come from the updated order and not from
  // the first.
  EXPECT_THAT(State(kDV)["http_challenges"], SizeIs(3));
}

// An enrollment without its contract, and a validation or upload without its enrollment, is warned of at plan and
// refused by the apply before any request: where the getter refuses it, in its words and a detail that says what is
// wrong with the value written. Both kinds of enrollment read the contract by the same row.
TEST_F(DVEnrollment, AnEmptyContractOrEnrollmentIsWarnedOfAndRefusedBeforeAnyRequest) {
  const std::string validation = R"(
    resource "orbisk_certdesk_dv_validation" "it" {
      enrollment_id = 0
    })";
  const std::string upload = R"(
    resource "orbisk_certdesk_upload_certificate" "it" {
      enrollment_id       = 0
      certificate_rsa_pem = "-----BEGIN CERTIFICATE-----"
    })";
  const std::string empty_contract =
      "`contract_id` is an empty text here, and the apply takes only a value that is not empty. It stopped there, "
      "changing nothing.";
  const std::string no_enrollment =
      "`enrollment_id` is 0 here, and the apply takes only a value that is not zero. It stopped there, changing "
      "nothing.";
  const struct {
    std::string config, warning;
    // Type-erased, so that a row can hold its complete expectation, with the summary and detail
    // that fit its resource.
    testing::Matcher<const Diagnostics&> refusal;
  } cases[] = {
      {DVConfig({.contract = ""}), "contract_id: cannot be blank",
       HasError("value not found: contract_id", empty_contract)},
      {ThirdPartyConfig({.contract = ""}), "contract_id: cannot be blank",
       HasError("value not found: contract_id", empty_contract)},
      // The prefix alone is planned as no contract, and named as written.
      {DVConfig({.contract = "ctr_"}), "contract_id: cannot be blank",
       HasError("value not found: contract_id",
                "`contract_id` is \"ctr_\" here, an ID's prefix alone, which names nothing: it counts as an empty "
                "ID, and the apply takes only a value that is not empty. It stopped there, changing nothing.")},
      {ReplaceAll(DVConfig(), R"("SHA-256")", R"("")"), "signature_algorithm: cannot be blank",
       HasError("value not found: signature_algorithm",
                "`signature_algorithm` is an empty text here, and the create takes only a value that is not empty. It "
                "stopped there, changing nothing.")},
      {validation, "enrollment_id: cannot be blank", HasError("value not found: enrollment_id", no_enrollment)},
      {upload, "enrollment_id: cannot be blank",
       HasError("could not get `enrollment_id` attribute: value not found: enrollment_id", no_enrollment)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    // The plan has to succeed with a warning, since the refusal belongs to the apply.
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + c.warning, testing::_));
    // Exactly one diagnostic, so that the same empty value is not reported twice.
    EXPECT_EQ(planned.Diagnostics.size(), 1) << planned;
    // The warning begins with the attribute's name: "contract_id: cannot be blank" is cut at the
    // colon to "contract_id". Both the warning and the later error must point at that attribute.
    const std::string attribute = c.warning.substr(0, c.warning.find(':'));
    EXPECT_THAT(planned.Diagnostics, HasWarningAt(testing::HasSubstr(c.warning), attribute));
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, c.refusal);
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr(attribute), attribute));
  }
  // Stands after the loop and so covers the plans and the applies of every case.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(DVEnrollment, ImportsByEnrollmentAndContract) {
  Apply(DVConfig());
  // The contract may be written with or without its prefix, as long as the import and the
  // configuration agree.
  Import(DVConfig(), kDV, "10002,ctr_1-ABC");
  Import(DVConfig({.contract = "1-ABC"}), kDV, "10002,1-ABC");
  // One part and three parts fail alike on the count, an empty part has its own error, and "x"
  // fails as a number. The last message goes on with the parser's own words, so just its beginning
  // is compared.
  for (const auto& [id, error] : std::vector<std::pair<std::string, std::string>>{
           {"10002", "import id has to be a comma separated list of enrollment id and contract id"},
           {"10002,1,2", "import id has to be a comma separated list of enrollment id and contract id"},
           {",1-ABC", "enrollment and contract IDs must have non empty values"},
           {"x,1-ABC", "enrollment ID must be a number: "},
       }) {
    EXPECT_THAT(ImportFails(DVConfig(), kDV, id),
                HasError(testing::StartsWith(error), "The ID should be of the form 'enrollmentID,contractID'."))
        << id;
  }
  // The ID is well formed and the enrollment exists, so this refusal can come only from what the
  // service returns for it.
  const int64_t other = certdesk.Add(R"({"validationType": "third-party", "csr": {"cn": "x"}})"_json, "1-ABC", {});
  EXPECT_THAT(ImportFails(DVConfig(), kDV, std::to_string(other) + ",1-ABC"),
              HasError("unable to import: wrong validation type: expected 'dv', got 'third-party'"));
}

TEST_F(DVEnrollment, DestroyRemovesTheEnrollmentWithItsPendingChange) {
  Apply(DVConfig());
  Destroy();
  const auto removed = sandbox.Requests("DELETE /certdesk/v2/enrollments/{id}");
  ASSERT_THAT(removed, SizeIs(1));
  // The apply ended with the change still waiting for its challenges, so the removal has to allow
  // cancelling it.
  EXPECT_EQ(removed[0].Target, "/certdesk/v2/enrollments/10002?allow-cancel-pending-changes=true");
  EXPECT_THAT(certdesk.Enrollments, IsEmpty());
}

TEST_F(DVEnrollment, WaitsOnlyWhenOnlyTheFlagsChange) {
  Apply(DVConfig());
  sandbox.ClearRequests();
  // The flag concerns the provider's own checks and is no part of the order, so the change is
  // taken into the state without a write. The timeout added next is treated the same way.
  Apply(DVConfig({.more = "allow_duplicate_common_name = true"}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Apply(DVConfig({.more = R"(allow_duplicate_common_name = true
                             timeouts { default = "1h" })"}));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // Same flags and timeouts as last applied, with the contract written without a prefix: "1-ABC"
  // has to count as the contract already in the state.
  EXPECT_EQ(Plan(DVConfig({.more = R"(allow_duplicate_common_name = true
                             timeouts { default = "1h" })",
                           .contract = "1-ABC"})),
            Actions{});
  // A contract that really differs cannot be changed in place, so the enrollment is replaced.
  EXPECT_EQ(Plan(DVConfig({.contract = "1-XYZ"})), (Actions{{kDV, "replace"}}));
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(DVEnrollment, NoSecretInTheTrace) { ExpectNoSecretInTrace(DVConfig(), {}); }

}  // namespace
}  // namespace orbisk::test
