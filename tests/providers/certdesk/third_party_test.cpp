/*
 * Tests third-party enrollments, the data source that reads their CSRs, and the upload of the
 * signed certificates, all against a simulated service. A test shapes the service first, through
 * the queued steps of a change, its warnings or injected faults, then plans or applies a
 * configuration and compares diagnostics, requests and state. The first enrollment of a test gets
 * the number 10002 and its change the number 77, which is why configurations and checks can name
 * them outright; later enrollments are addressed by the number that `Add` returns. Several tests
 * cut a wait short with a deadline, rewrite the steps of the change, and apply again to see where
 * the provider resumes.
 */
#include "base/text.h"
#include "tests/providers/certdesk/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kUpload[] = "orbisk_certdesk_upload_certificate.it";

// This text does not pass through `fmt`, so its braces are single, unlike those in `Upload`. It
// reads the enrollment by its literal number and has no reference to the resource, so Terraform
// sees no dependency between them; the test applies the enrollment first.
std::string CSR() {
  return R"(
    data "orbisk_certdesk_csr" "it" {
      enrollment_id = 10002
    })";
}

// The ECDSA certificate comes without a trust chain and the RSA one with it, so a single
// configuration covers both shapes of the request.
std::string Upload(const std::string& more = "") {
  return fmt::format(R"(
    resource "orbisk_certdesk_upload_certificate" "it" {{
      enrollment_id         = 10002
      certificate_ecdsa_pem = "ECDSA PEM"
      certificate_rsa_pem   = "RSA PEM"
      trust_chain_rsa_pem   = "RSA CHAIN"
      {}
    }})",
                     more);
}

using ThirdParty = CertdeskTest;

TEST_F(ThirdParty, SendsChangeManagementAndTheExclusionOfSANs) {
  Apply(ThirdPartyConfig({.more = "change_management = true"}));
  ASSERT_THAT(sandbox.Writes(), SizeIs(1));
  // The configuration does not mention `exclude_sans`, yet the request carries an explicit false.
  EXPECT_THAT(sandbox.Writes()[0].Json(), HasMembers(R"({"certificateType": "third-party", "ra": "third-party",
      "validationType": "third-party", "enableMultiStackedCertificates": true, "changeManagement": true,
      "thirdParty": {"excludeSans": false}})"));

  // Leaves the update as the sole write, so that index 0 below is not the creation.
  sandbox.ClearRequests();
  Apply(ThirdPartyConfig({.more = "change_management = true\nexclude_sans = true"}));
  ASSERT_THAT(sandbox.Writes(), SizeIs(1));
  // The update addresses the existing enrollment and gives leave to cancel a change still pending
  // on it.
  EXPECT_EQ(sandbox.Writes()[0].Target, "/certdesk/v2/enrollments/10002?allow-cancel-pending-changes=true");
  EXPECT_EQ(sandbox.Writes()[0].Json()["thirdParty"], R"({"excludeSans": true})"_json);
  EXPECT_EQ(State(kThirdParty)["exclude_sans"], true);
}

TEST_F(ThirdParty, TakesASignatureAlgorithmThatTheServiceDoesNotGive) {
  Apply(ThirdPartyConfig());
  // The state holds no algorithm at this point, and adding one to the configuration must not count
  // as a difference.
  ExpectEmptyPlan(ThirdPartyConfig({.more = R"(signature_algorithm = "SHA-256")"}));
  Destroy();
  // A new enrollment puts SHA-1 in the state; from a known value, a different one is a real
  // update.
  Apply(ThirdPartyConfig({.more = R"(signature_algorithm = "SHA-1")"}));
  EXPECT_EQ(Plan(ThirdPartyConfig({.more = R"(signature_algorithm = "SHA-256")"})), (Actions{{kThirdParty, "update"}}));
}

// The CSR's common name and the secure network, which the callbacks fill from `common_name` and `secure_network`: an
// empty one is warned of at its line, and refused there before any request, by both kinds of enrollment.
TEST_F(ThirdParty, AnEmptyCommonNameOrSecureNetworkIsWarnedOfAndRefusedAtItsLine) {
  const struct {
    std::string key, written;
  } cases[] = {{"common_name", R"(common_name    = "a.example.com")"},
               {"secure_network", R"(secure_network = "enhanced-tls")"}};
  for (const auto& c : cases) {
    // Rebuilds the attribute with an empty value and its alignment kept. In `common_name    =
    // "a.example.com"` the first " =" is at index 14, so the cut keeps the name and three of its
    // four spaces, and the format adds the fourth: `common_name    = ""`. The result must equal
    // the line in the configuration, as the diagnostics are looked up by it.
    const std::string line = fmt::format(R"({} = "")", c.written.substr(0, c.written.find(" =")));
    for (const std::string& config : {DVConfig(), ThirdPartyConfig()}) {
      SCOPED_TRACE(line);
      const std::string blank = ReplaceAll(config, c.written, line);
      // If the spacing in `EnrollmentBody` changed, nothing would be replaced and the valid
      // configuration would be tested instead; this stops the test there.
      ASSERT_NE(blank, config);
      // The plan warns where the apply fails, so the same text is run through both.
      EXPECT_THAT(PlanOutcome(blank).Diagnostics,
                  HasWarningAt(fmt::format("The apply will refuse this value: {}: it is an empty text here, and the "
                                           "apply takes only a value that is not empty",
                                           c.key),
                               line));
      EXPECT_THAT(ApplyFails(blank), HasErrorAt("value not found: " + c.key, line));
    }
  }
  // Covers all four combinations, two attributes for each of two kinds, since nothing clears the
  // requests in between.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// The client's checks of an enrollment, told at plan at the attribute as the configuration writes it, and refused at
// apply before any request: of a new enrollment, and of one that exists, whose destroy the warning does not stop. A
// value that they take is told nothing, and one known only at apply is told then.
TEST_F(ThirdParty, ValuesThatTheClientRefusesAreWarnedOfAtPlan) {
  const std::string chain = R"(preferred_trust_chain = "ISRG Root X1")";
  // The second case differs from a valid value in its capital letter alone: "On" is refused here,
  // while "on" is applied further down. The third is refused for the kind of enrollment, not for
  // the value, as the same chain passes in a DV configuration below.
  const struct {
    std::string config;
    std::string line;  // That the warning and the error point at.
    // Names the attribute as the configuration spells it, such as `ocsp_stapling`.
    std::string warning;
    // Names the same value as the API spells it, such as `ocspStapling`; the apply's error has to
    // contain both forms.
    std::string refusal;
  } cases[] = {
      {DVConfig({.network = R"(ocsp_stapling = "yes")"}), R"(ocsp_stapling = "yes")",
       "network_configuration.ocsp_stapling: must be a valid value",
       "(networkConfiguration: (ocspStapling: must be a valid value.).)"},
      {ThirdPartyConfig({.network = R"(ocsp_stapling = "On")"}), R"(ocsp_stapling = "On")",
       "network_configuration.ocsp_stapling: must be a valid value",
       "(networkConfiguration: (ocspStapling: must be a valid value.).)"},
      {ThirdPartyConfig({.csr = chain}), chain,
       "csr.preferred_trust_chain: must be blank when 'validationType' is not 'dv'",
       "csr.preferredTrustChain: must be blank when 'validationType' is not 'dv'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_THAT(planned.Diagnostics,
                HasWarningAt(testing::StartsWith("The apply will refuse this value: " + c.warning), c.line));
    // One bad value gives one diagnostic, with no second report of it from elsewhere in the plan.
    EXPECT_THAT(planned.Diagnostics, SizeIs(1));
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, HasError(testing::HasSubstr(c.refusal), testing::HasSubstr(c.warning)));
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr(c.refusal), c.line));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  EXPECT_THAT(PlanOutcome(DVConfig({.network = R"(ocsp_stapling = "not-set")", .csr = chain})).Diagnostics, IsEmpty());
  // The output of a `terraform_data` that is not yet created is unknown during the plan, so there
  // is no value to judge and the plan must stay silent, even though "yes" would be refused.
  const std::string later = R"(
    resource "terraform_data" "stapling" {
      input = "yes"
    })";
  EXPECT_THAT(
      PlanOutcome(later + ThirdPartyConfig({.network = "ocsp_stapling = terraform_data.stapling.output"})).Diagnostics,
      IsEmpty());

  // From here on the enrollment exists, so the same check is met on the way to an update.
  Apply(ThirdPartyConfig({.network = R"(ocsp_stapling = "on")"}));
  // Kept to show that a refused update leaves the state exactly as it was.
  const json before = State(kThirdParty);
  sandbox.ClearRequests();
  const Outcome planned = PlanOutcome(ThirdPartyConfig({.csr = chain}));
  EXPECT_EQ(planned.Planned, (Actions{{kThirdParty, "update"}}));
  EXPECT_THAT(planned.Diagnostics,
              HasWarning("The apply will refuse this value: csr.preferred_trust_chain: must be blank when "
                         "'validationType' is not 'dv'"));
  EXPECT_THAT(ApplyFails(ThirdPartyConfig({.csr = chain})),
              HasErrorAt(testing::HasSubstr("csr.preferredTrustChain"), chain));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kThirdParty), before);
  ASSERT_TRUE(Destroy().Succeeded());
  EXPECT_EQ(State(kThirdParty), nullptr);
}

TEST_F(ThirdParty, ImportsOnlyItsOwnKind) {
  Apply(ThirdPartyConfig());
  // The contract is accepted with its `ctr_` prefix here and without it in the import below, which
  // gets as far as the check of the kind.
  Import(ThirdPartyConfig(), kThirdParty, "10002,ctr_1-ABC");
  // The ID holds a number and a contract but no kind, so the mismatch can come to light only from
  // the enrollment that is read.
  const int64_t dv = certdesk.Add(R"({"validationType": "dv", "csr": {"cn": "x"}})"_json, "1-ABC", {});
  EXPECT_THAT(ImportFails(ThirdPartyConfig(), kThirdParty, std::to_string(dv) + ",1-ABC"),
              HasError("unable to import: wrong validation type: expected 'third-party', got 'dv'"));
}

TEST_F(ThirdParty, ApprovesOnlyTheListedPreVerificationWarnings) {
  // Has to be set before the apply, since the change that the enrollment brings takes its steps
  // from here.
  certdesk.ThirdPartySteps = {
      {"new"},
      {"wait-review-pre-verification-safety-checks", "pre-verification-warnings-acknowledgement"},
      {"wait-upload-third-party", "third-party-certificate"}};
  // Each line is one warning, and the approval list names it by an identifier that is not simply
  // the text in capitals: "Certificate has a null issuer" is `CERTIFICATE_HAS_NULL_ISSUER`, and
  // "Action Retry Required" is `RETRY_REQUIRED`.
  certdesk.NextPreWarnings = "Certificate has a null issuer\nAction Retry Required";
  EXPECT_THAT(ApplyFails(ThirdPartyConfig({.more = R"(auto_approve_warnings = ["RETRY_REQUIRED"])"})),
              HasError(R"(warnings cannot be approved: "CERTIFICATE_HAS_NULL_ISSUER")"));
  // Approval is all or nothing: with one of two warnings listed, no acknowledgement goes out.
  EXPECT_THAT(sandbox.Requests(kInputRoute), IsEmpty());

  certdesk.NextPreWarnings = "Certificate has a null issuer\nAction Retry Required";
  Apply(ThirdPartyConfig({.more = R"(auto_approve_warnings = ["RETRY_REQUIRED", "CERTIFICATE_HAS_NULL_ISSUER"])"}));
  // A single acknowledgement answers for both warnings.
  ASSERT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
  EXPECT_EQ(sandbox.Requests(kInputRoute)[0].Param("input"), "pre-verification-warnings-ack");
}

// The next apply after a deadline waits for the same change, and acknowledges its warnings as the first would have.
TEST_F(ThirdParty, KeepsItsChangeWhenTheDeadlinePassesInTheWait) {
  // No step follows "wait-setup", so status reads cannot move the change on and the wait lasts
  // until its deadline.
  certdesk.ThirdPartySteps = {{"new"}, {"wait-setup"}};
  const std::string config = ThirdPartyConfig({.more = R"(
      auto_approve_warnings = ["CERTIFICATE_HAS_NULL_ISSUER"]
      timeouts { default = "1m" })"});
  const Outcome cut = ApplyOnly(config);
  EXPECT_THAT(cut.Diagnostics, HasWarning("the change of enrollment 10002 is still pending")) << cut;
  EXPECT_FALSE(Tainted(kThirdParty));
  // The enrollment is saved although the wait was cut, and the pending flag is what gives the next
  // plan something to do: the configuration does not change between the two applies, yet an update
  // is planned.
  EXPECT_THAT(State(kThirdParty), HasMembers(R"({"id": "10002", "verification_pending": true})"));

  const std::string review = "wait-review-pre-verification-safety-checks";
  // Moves the same change to a step that needs an answer, as if the service had got on with it
  // between the applies.
  certdesk.Changes.at(77).Steps = {{review, "pre-verification-warnings-acknowledgement"},
                                   {"wait-upload-third-party", "third-party-certificate"}};
  certdesk.Changes.at(77).PreWarnings = "Certificate has a null issuer";
  sandbox.ClearRequests();
  EXPECT_EQ(Apply(config).Planned, (Actions{{kThirdParty, "update"}}));
  ASSERT_THAT(sandbox.Writes(), SizeIs(1));  // No second order, and no removal: the acknowledgement alone.
  EXPECT_EQ(sandbox.Writes()[0].Path(),
            "/certdesk/v2/enrollments/10002/changes/77/input/update/pre-verification-warnings-ack");
  // The acknowledged step has left the queue, so the next one is at the front.
  EXPECT_EQ(certdesk.Changes.at(77).Steps.front().Status, "wait-upload-third-party");
  // Once the wait has finished, the flag is gone, or each later plan would show an update again.
  EXPECT_EQ(State(kThirdParty)["verification_pending"], json());
}

TEST_F(ThirdParty, TheCSRsComeFromTheWaitingChangeElseFromTheHistory) {
  ApplyOnly(ThirdPartyConfig());
  ApplyOnly(ThirdPartyConfig() + CSR());
  // The ID joins the enrollment and the change that the CSRs came from; with no change pending,
  // the second part is 0, as below.
  EXPECT_THAT(State("data.orbisk_certdesk_csr.it"),
              HasMembers(R"({"id": "10002:77", "csr_rsa": "RSA CSR 77", "csr_ecdsa": "ECDSA CSR 77"})"));

  // With nothing pending, the data source has to turn to the history.
  certdesk.Enrollments.at(10002)["pendingChanges"] = json::array();
  // The first entry has an RSA certificate alone and the second has both kinds, so a reader that
  // gathered keys across entries would be caught.
  certdesk.Histories[10002] = R"([
    {"primaryCertificate": {"keyAlgorithm": "RSA", "csr": "old RSA"}, "multiStackedCertificates": []},
    {"primaryCertificate": {"keyAlgorithm": "RSA", "csr": "older RSA"},
     "multiStackedCertificates": [{"keyAlgorithm": "ECDSA", "csr": "older ECDSA"}]}])"_json;
  ApplyOnly(ThirdPartyConfig() + CSR());
  EXPECT_EQ(State("data.orbisk_certdesk_csr.it")["id"], "10002:0");
  EXPECT_EQ(State("data.orbisk_certdesk_csr.it")["csr_rsa"], "old RSA");
  // Null, not "older ECDSA": the CSRs are taken from the first entry and are not completed from
  // the next.
  EXPECT_EQ(State("data.orbisk_certdesk_csr.it")["csr_ecdsa"], json());

  // The refusal concerns the certificate type, so this enrollment is given one that is not
  // "third-party".
  const int64_t dv =
      certdesk.Add(R"({"validationType": "dv", "certificateType": "san", "csr": {"cn": "x"}})"_json, "1-ABC", {});
  EXPECT_THAT(ApplyFails(fmt::format(R"(
    data "orbisk_certdesk_csr" "dv" {{
      enrollment_id = {}
    }})",
                                     dv)),
              HasError("given enrollment has non third-party certificate type which is not supported by this data "
                       "source"));
}

// Starts each test with an enrollment that exists on the service but not in Terraform's state, so
// that the upload is the one resource under test.
class Uploading : public CertdeskTest {
 protected:
  void SetUp() override {
    // The steps are the simulation's own for a third-party change. Change management is switched
    // on, so a change whose certificates are accepted goes on to wait for that acknowledgement.
    certdesk.Add(R"({"validationType": "third-party", "certificateType": "third-party", "changeManagement": true,
                     "csr": {"cn": "a.example.com"}})"_json,
                 "1-ABC", certdesk.ThirdPartySteps);
  }
};

TEST_F(Uploading, UploadsPassesVerificationAndWaitsForDeployment) {
  // Set on the waiting change before the apply, since the warnings come up once the certificates
  // have been uploaded.
  certdesk.Changes.at(77).PostWarnings = "Certificate has a null issuer";
  const std::string config = Upload(R"(
      auto_approve_warnings         = ["CERTIFICATE_HAS_NULL_ISSUER"]
      acknowledge_change_management = true
      wait_for_deployment           = true)");
  Apply(config);

  const auto inputs = sandbox.Requests(kInputRoute);
  // The order matters: certificates, then the warnings they raised, then change management.
  ASSERT_THAT(inputs, SizeIs(3));
  EXPECT_EQ(inputs[0].Param("input"), "third-party-cert-and-trust-chain");
  // The comparison is exact, so the ECDSA entry must have no `trustChain` member at all, not an
  // empty one. ECDSA comes before RSA, which a later test relies on when it reads the RSA entry at
  // index 1.
  EXPECT_EQ(inputs[0].Json(), R"({"certificatesAndTrustChains": [
      {"certificate": "ECDSA PEM", "keyAlgorithm": "ECDSA"},
      {"certificate": "RSA PEM", "trustChain": "RSA CHAIN", "keyAlgorithm": "RSA"}]})"_json);
  EXPECT_EQ(inputs[1].Param("input"), "post-verification-warnings-ack");
  EXPECT_EQ(inputs[2].Param("input"), "change-management-ack");
  // The simulation answers -1 when no change is pending, so the apply waited until the deployment
  // was over.
  EXPECT_EQ(certdesk.PendingChange(10002), -1);
  EXPECT_THAT(State(kUpload), HasMembers(R"({"id": "10002", "certificate_rsa_pem": "RSA PEM",
      "trust_chain_rsa_pem": "RSA CHAIN", "certificate_ecdsa_pem": "ECDSA PEM"})"));

  // The import takes the certificates from the history, and the flags as they are by default.
  terraform.Forget(kUpload);
  // An enrollment's import ID starts with a number and adds a contract; this one takes the number
  // alone.
  EXPECT_THAT(ImportFails(Upload(), kUpload, "ctr_1-ABC"),
              HasError(testing::StartsWith("enrollment ID must be a number: "),
                       "The ID should be of the form 'enrollmentID'."));
  Import(Upload(), kUpload, "10002");
  // Whitespace around a certificate is no difference.
  ExpectEmptyPlan(ReplaceAll(Upload(), "\"RSA PEM\"", "\"RSA PEM\\n\""));
  // A certificate that is already deployed cannot be swapped, so a real difference is refused, in
  // contrast to the added newline above.
  EXPECT_THAT(ApplyFails(ReplaceAll(Upload(), "\"RSA PEM\"", "\"NEW RSA PEM\"")),
              HasError("cannot make changes to certificate that is already on staging and/or production network, "
                       "need to create new enrollment"));
}

TEST_F(Uploading, RefusesWarningsThatAreNotListed) {
  certdesk.Changes.at(77).PostWarnings = "Certificate has a null issuer\nAction Retry Required";
  EXPECT_THAT(ApplyFails(Upload(R"(auto_approve_warnings = ["CERTIFICATE_HAS_NULL_ISSUER"])")),
              HasError("could not process post verification warnings: not every warning has been acknowledged: "
                       "warnings cannot be approved: \"RETRY_REQUIRED\""));
  // The one input is the upload itself: the warnings come after it, so the refusal cannot take it
  // back.
  EXPECT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
  // The failed upload is kept, tainted, since the change holds the certificates; the create that replaces it finds
  // them there and sends only the acknowledgement.
  EXPECT_TRUE(Tainted(kUpload));
  EXPECT_EQ(Plan(Upload(R"(acknowledge_post_verification_warnings = true)")), (Actions{{kUpload, "replace"}}));
  ApplyOnly(Upload(R"(acknowledge_post_verification_warnings = true)"));
  // Counted over both applies: the certificates from the first and the acknowledgement from the
  // second. Sending the certificates again would make three.
  ASSERT_THAT(sandbox.Requests(kInputRoute), SizeIs(2));
  EXPECT_EQ(sandbox.Requests(kInputRoute).back().Param("input"), "post-verification-warnings-ack");
}

TEST_F(Uploading, AcknowledgesChangeManagementLaterWhenTheFlagAloneChanges) {
  Apply(Upload());
  EXPECT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
  // Without the flag the apply still succeeds and leaves the change waiting here.
  EXPECT_EQ(certdesk.Changes.at(77).Steps.front().Status, "wait-ack-change-management");

  // The certificates are unchanged, so this must be an update in place, not a replacement.
  EXPECT_EQ(Apply(Upload("acknowledge_change_management = true")).Planned, (Actions{{kUpload, "update"}}));
  ASSERT_THAT(sandbox.Requests(kInputRoute), SizeIs(2));
  EXPECT_EQ(sandbox.Requests(kInputRoute).back().Param("input"), "change-management-ack");

  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // Destroying the upload drops it from the state and leaves the enrollment on the service.
  EXPECT_TRUE(certdesk.Enrollments.contains(10002));
}

// A deadline that passes while the certificates are verified keeps the upload, untainted: the next apply waits for
// the verification and takes the change on from where the first stopped, sending the certificates no second time.
TEST_F(Uploading, KeepsTheUploadWhenTheDeadlinePassesInTheWait) {
  // Holds the change in verification, so that the one-minute deadline passes after the
  // certificates have been sent.
  certdesk.VerificationHangs = true;
  const std::string config = Upload(R"(acknowledge_change_management = true
      timeouts { default = "1m" })");
  const Outcome cut = ApplyOnly(config);
  EXPECT_THAT(cut.Diagnostics, HasWarning("the change of enrollment 10002 is still pending")) << cut;
  EXPECT_FALSE(Tainted(kUpload));
  // The acknowledgement that it asked for is not yet sent.
  EXPECT_THAT(State(kUpload), HasMembers(R"({"id": "10002", "certificate_rsa_pem": "RSA PEM",
      "trust_chain_rsa_pem": "RSA CHAIN", "certificate_ecdsa_pem": "ECDSA PEM", "acknowledge_change_management": false})"));

  // One more read of verification, then the step that waits for change management.
  certdesk.Changes.at(77).Steps = {{"verify-third-party-cert"}, {"wait-ack-change-management", "ack"}};
  EXPECT_EQ(Apply(config).Planned, (Actions{{kUpload, "update"}}));
  const auto inputs = sandbox.Requests(kInputRoute);
  // Both applies together: the certificates went out in the first, and the second adds the
  // acknowledgement alone.
  ASSERT_THAT(inputs, SizeIs(2));
  EXPECT_EQ(inputs[0].Param("input"), "third-party-cert-and-trust-chain");
  EXPECT_EQ(inputs[1].Param("input"), "change-management-ack");
}

// Deployed before the next apply gets to it, the change is no longer pending: the upload in the state is all there is.
TEST_F(Uploading, IsFoundAfterItsDeadlineOnceItsChangeIsDeployed) {
  certdesk.VerificationHangs = true;
  const std::string config = Upload(R"(timeouts { default = "1m" })");
  ApplyOnly(config);
  // The change and the enrollment's list of pending changes are kept separately, so both have to
  // be set for the change to look deployed.
  certdesk.Changes.at(77).Steps = {{"complete"}};
  certdesk.Enrollments.at(10002)["pendingChanges"] = json::array();
  // The certificates match, and no acknowledgement was asked for, so nothing is left to plan.
  EXPECT_EQ(Apply(config).Planned, Actions());
  EXPECT_THAT(State(kUpload), HasMembers(R"({"id": "10002", "certificate_rsa_pem": "RSA PEM"})"));
  EXPECT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
}

TEST_F(Uploading, AChangedTrustChainIsSentAfterADeadline) {
  certdesk.VerificationHangs = true;
  ApplyOnly(Upload(R"(timeouts { default = "1m" })"));

  // Must be off before the next apply, or the corrected upload would hang in verification like the
  // first.
  certdesk.VerificationHangs = false;
  certdesk.Changes.at(77).Steps = {{"wait-review-third-party-cert", "post-verification-warnings-acknowledgement"}};
  // The quotes are part of the search text, so a whole value is replaced and not a piece of
  // another.
  const std::string fixed = ReplaceAll(Upload(), "\"RSA CHAIN\"", "\"FIXED RSA CHAIN\"");
  Apply(fixed);
  const auto inputs = sandbox.Requests(kInputRoute);
  ASSERT_THAT(inputs, SizeIs(2));
  // Input 1 is the second upload, and entry 1 in it is the RSA certificate, after ECDSA at 0.
  EXPECT_EQ(inputs[1].Json()["certificatesAndTrustChains"][1]["trustChain"], "FIXED RSA CHAIN");
  EXPECT_EQ(State(kUpload)["trust_chain_rsa_pem"], "FIXED RSA CHAIN");
}

TEST_F(Uploading, AChangeThatIsCompleteHasNoChangeManagementLeftToAcknowledge) {
  certdesk.VerificationHangs = true;
  ApplyOnly(Upload(R"(timeouts { default = "1m" })"));

  // Acknowledged elsewhere meanwhile, the change is deployed before the next apply gets to it.
  // Each plan reads the status too, and each read of a step that awaits nothing moves the change on.
  const Certdesk::Step verifying{"verify-third-party-cert"};
  // The four verification steps absorb the reads made while planning, so the change becomes
  // complete later on, during the work on the upload.
  certdesk.Changes.at(77).Steps = {verifying, verifying, verifying, verifying, {"complete"}};
  Apply(Upload("acknowledge_change_management = true"));
  const auto inputs = sandbox.Requests(kInputRoute);
  // The flag is true, yet the first upload remains the only input, as a complete change has
  // nothing to acknowledge.
  ASSERT_THAT(inputs, SizeIs(1));
  EXPECT_EQ(inputs[0].Param("input"), "third-party-cert-and-trust-chain");
  EXPECT_EQ(certdesk.PendingChange(10002), -1);
}

TEST_F(Uploading, AChangeThatFailsVerificationEndsTheWaitWithItsDescription) {
  certdesk.VerificationHangs = true;
  ApplyOnly(Upload(R"(timeouts { default = "1m" })"));

  const Certdesk::Step verifying{"verify-third-party-cert"};
  // Verification is repeated so that the reads of the plan don't use up the steps and meet the
  // failure before the apply's own wait does.
  certdesk.Changes.at(77).Steps = {verifying,
                                   verifying,
                                   verifying,
                                   verifying,
                                   {"verify-failed", "", "100% of the names are missing from the certificate"}};
  EXPECT_THAT(ApplyFails(Upload()),
              HasError("incorrect status of a change: 100% of the names are missing from the certificate"));
  // The certificates from the first apply; the failed change is not sent them again.
  EXPECT_THAT(sandbox.Requests(kInputRoute), SizeIs(1));
}

TEST_F(Uploading, WordsARefusedAcknowledgementAtEachStep) {
  // A prefix of the route, completed below with the name of the input that is to be refused.
  const std::string ack = "POST /certdesk/v2/enrollments/{id}/changes/{change}/input/update/";
  certdesk.Changes.at(77).PostWarnings = "Certificate has a null issuer";
  // Hits one request: the second apply gets past this acknowledgement without the fault being
  // cleared.
  sandbox.Inject(ack + "post-verification-warnings-ack", Fault::Status(500, "busy"));
  // The whole text is compared, so the phrase that occurs twice in a row is expected twice.
  EXPECT_THAT(ApplyFails(Upload(R"(acknowledge_post_verification_warnings = true)")),
              HasError("could not process post verification warnings: could not acknowledge post verification "
                       "warnings: could not acknowledge post verification warnings: acknowledging "
                       "post-verification-warnings: API error"));

  sandbox.Inject(ack + "change-management-ack", Fault::Status(500, "busy"));
  // The first acknowledgement now goes through, which takes the change to the next one, where the
  // second fault waits.
  EXPECT_THAT(ApplyFails(Upload(R"(
      acknowledge_post_verification_warnings = true
      acknowledge_change_management          = true)")),
              HasError("could not acknowledge change management: could not acknowledge change management: "
                       "acknowledging change management: API error"));
  // The last input tried was the change management one, so the apply did get past the warnings.
  EXPECT_THAT(sandbox.Requests(kInputRoute).back().Target, testing::EndsWith("/change-management-ack"));
}

// Every plan of a new upload reads its enrollment: one that cannot be read, gone or not answered, stops every plan of
// the configuration, a destroy's too, and the refusal says what gets past it; each way works as it says.
TEST_F(Uploading, AnEnrollmentThatCannotBeReadStopsThePlanWithItsWayOut) {
  const std::string other = R"(
    resource "terraform_data" "other" {
      input = 1
    })";
  // Two ways of being unreadable: 999 does not exist, while 10002 exists but is answered with an
  // error.
  const struct {
    int64_t enrollment;
    bool fault;
    std::string error;
  } cases[] = {
      {999, false, "could not get an enrollment: "},
      {10002, true, "could not get an enrollment: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enrollment);
    // Puts a second resource in the state, so that the destroy has something to remove; the
    // previous round destroyed it, so each round applies it again.
    Apply(other);
    // For the second case this replaces 10002 with itself and changes nothing.
    const std::string config = other + ReplaceAll(Upload(), "10002", std::to_string(c.enrollment));
    // Has to last, since the plan and both destroys below run against it.
    if (c.fault) sandbox.Inject("GET /certdesk/v2/enrollments/10002", Fault::Status(500, "busy").Always());
    const Diagnostics refused = PlanFails(config);
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr(c.error), "enrollment_id"));
    EXPECT_THAT(refused,
                HasError(testing::StartsWith(c.error),
                         testing::AllOf(testing::StartsWith(fmt::format("Once enrollment {} can be read, the plan goes "
                                                                        "on; to upload to another, set `enrollment_id` "
                                                                        "to it, or remove its block.",
                                                                        c.enrollment)),
                                        testing::HasSubstr("`terraform destroy -refresh=false`"))));
    terraform.Configure(config);
    // A plain destroy plans with a refresh first and is stopped by the same read; the next call
    // leaves the refresh out, as the message advises.
    EXPECT_FALSE(terraform.Destroy().Succeeded());
    const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
    ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
    EXPECT_TRUE(State("terraform_data.other").is_null());
    EXPECT_EQ(Plan(other), (Actions{{"terraform_data.other", "create"}}));  // Its block removed, the plan goes on.
    // The fault would otherwise still be in force for whatever follows this round.
    sandbox.ClearFaults();
  }
}

// An upload that exists has its enrollment read by the plan too, after the refresh: where that read fails, the
// refusal names the destroy of the upload alone, which lets go of it, leaves the certificates as they are on the
// platform, and leaves the rest of the configuration.
TEST_F(Uploading, AnEnrollmentThatCannotBeReadLaterIsPassedByTheDestroyOfTheUploadAlone) {
  const std::string config = Upload() + R"(
    resource "terraform_data" "other" {
      input = 1
    })";
  // The upload has to be in the state before the fault begins, since the case here is an existing
  // upload, not a new one.
  Apply(config);
  sandbox.Inject("GET /certdesk/v2/enrollments/10002", Fault::Status(500, "busy").Always());
  terraform.Configure(config);
  const Outcome planned = terraform.Plan({"-refresh=false"});  // As a plan whose refresh read it a moment earlier.
  ASSERT_FALSE(planned.Succeeded()) << planned;
  EXPECT_THAT(planned.Diagnostics, HasErrorAt(testing::HasSubstr("busy"), "enrollment_id"));
  // The advice differs from that for a new upload: it rules out a replacement and names a destroy
  // limited to this one resource.
  EXPECT_THAT(planned.Diagnostics,
              HasError(testing::_, testing::AllOf(testing::HasSubstr("A replacement does not get past it."),
                                                  testing::HasSubstr("`terraform destroy -target=<its address> "
                                                                     "-refresh=false` destroys the upload and what "
                                                                     "depends on it (its destroy leaves the upload on "
                                                                     "the platform as it is)"))));
  EXPECT_FALSE(terraform.Destroy().Succeeded());

  sandbox.ClearRequests();
  const Outcome destroyed =
      terraform.Apply({"-destroy", "-target=orbisk_certdesk_upload_certificate.it", "-refresh=false"});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_TRUE(State("orbisk_certdesk_upload_certificate.it").is_null());
  EXPECT_FALSE(State("terraform_data.other").is_null());
  EXPECT_THAT(sandbox.Writes(), IsEmpty()) << "the certificates stay as they are";
}

TEST_F(Uploading, RefusesATrustChainWithoutItsCertificateBeforeAnyRequest) {
  sandbox.ClearRequests();
  // Written out in full because `Upload` always includes the RSA certificate, which has to be
  // absent here while its chain is present.
  EXPECT_THAT(ApplyFails(R"(
    resource "orbisk_certdesk_upload_certificate" "it" {
      enrollment_id         = 10002
      certificate_ecdsa_pem = "ECDSA PEM"
      trust_chain_rsa_pem   = "RSA CHAIN"
    })"),
              HasError("provided RSA trust chain without RSA certificate. Please remove it or add a certificate"));
  EXPECT_THAT(sandbox.Requests(kInputRoute), IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
