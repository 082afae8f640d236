// orbisk_certdesk_upload_certificate: delivers the signed certificates of a third-party enrollment to its pending
// change, and takes the change past verification, and, when asked, past change management and into deployment. The
// ID is the enrollment's number. Destroying it only forgets it: the certificates stay where they were deployed.
#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/certdesk/lifecycle.h"
#include "providers/certdesk/product.h"
#include "providers/certdesk/warnings.h"
#include "toolkit/value/interruption.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using certdesk::Change;
using certdesk::Enrollment;
using std::chrono::hours;
using Wanted = certdesk::GetEnrollmentRequest;

constexpr char kVerify[] = "verify-third-party-cert";
constexpr char kReview[] = "wait-review-third-party-cert";
constexpr char kAckChangeManagement[] = "wait-ack-change-management";

bool suppressTrimmed(const Difference& it) { return TrimSpace(it.old_text) == TrimSpace(it.new_text); }

Block Schema() {
  const auto pem = [](std::string description) {
    return String().Optional().Suppress(suppressTrimmed).Description(std::move(description));
  };
  const std::vector<std::string> either = {"certificate_ecdsa_pem", "certificate_rsa_pem"};
  return {
      {"enrollment_id", Int()
                            .Required()
                            .ForceNew()
                            .Field(&Wanted::EnrollmentID, {.way = Only::kToRecord, .present = true})
                            .Description("The unique identifier of the enrollment to which the certificates belong")},
      {"certificate_ecdsa_pem", pem("ECDSA certificate in pem format to be uploaded").AtLeastOneOf(either)},
      {"certificate_rsa_pem", pem("RSA certificate in pem format to be uploaded").AtLeastOneOf(either)},
      {"trust_chain_ecdsa_pem", pem("Trust chain in pem format for provided ECDSA certificate")},
      {"trust_chain_rsa_pem", pem("Trust chain in pem format for provided RSA certificate")},
      {"acknowledge_post_verification_warnings",
       Bool().Optional().Default(false).Description("Whether to acknowledge post-verification warnings")},
      {"auto_approve_warnings",
       SetOf(String()).Optional().Description("List of post-verification warnings to be automatically acknowledged")},
      {"acknowledge_change_management",
       Bool().Optional().Default(false).Description("Whether to acknowledge change management")},
      {"wait_for_deployment",
       Bool().Optional().Default(false).Description("Whether to wait for certificate to be deployed")},
      {"unacknowledged_warnings",
       Bool().Computed().Description(
           "Known only after an apply while the change waits for the certificates, for their verification or for the "
           "review of their warnings")},
      {"timeouts", ExplicitTimeouts()},
  };
}

struct attributes {
  int64_t enrollmentID = 0;
  std::string certificateECDSA, certificateRSA, trustChainECDSA, trustChainRSA;
  bool ackChangeManagement = false;
  bool waitForDeployment = false;
};

Result<std::string> OptionalText(std::string_view key, const ResourceView& d) {
  Result<std::string> value = OrZero(GetStringValue(key, d));
  if (!value.ok()) return Errorf("could not get `{}` attribute: {}", key, value.error());
  return value;
}

// The configured enrollment, which every write needs before any request.
Result<int64_t> ConfiguredEnrollmentID(const ResourceView& d) {
  const Result<Wanted> wanted = GetRecord<Wanted>(d);
  if (!wanted.ok()) return Prefixed("could not get `enrollment_id` attribute", wanted.error());
  return wanted->EnrollmentID;
}

Result<attributes> getCERTDESKUploadCertificateAttrs(const ResourceView& d) {
  return attributes{.enrollmentID = TRY(ConfiguredEnrollmentID(d)),
                    .certificateECDSA = TRY(OptionalText("certificate_ecdsa_pem", d)),
                    .certificateRSA = TRY(OptionalText("certificate_rsa_pem", d)),
                    .trustChainECDSA = TRY(OptionalText("trust_chain_ecdsa_pem", d)),
                    .trustChainRSA = TRY(OptionalText("trust_chain_rsa_pem", d)),
                    .ackChangeManagement = d.Bool("acknowledge_change_management"),
                    .waitForDeployment = d.Bool("wait_for_deployment")};
}

Status checkForTrustChainWithoutCert(const attributes& attrs) {
  if (!attrs.trustChainRSA.empty() && attrs.certificateRSA.empty()) {
    return Error("provided RSA trust chain without RSA certificate. Please remove it or add a certificate");
  }
  if (!attrs.trustChainECDSA.empty() && attrs.certificateECDSA.empty()) {
    return Error("provided ECDSA trust chain without ECDSA certificate. Please remove it or add a certificate");
  }
  return {};
}

// Polls while `keep` holds of the status, and gives the first status for which it does not. A change that is
// complete ends every wait; one that carries an error fails it.
Result<std::string> PollChange(const Context& ctx, const certdesk::Client& client,
                               const certdesk::GetChangeRequest& ids,
                               const std::function<bool(const std::string&)>& keep) {
  std::string last;
  const auto past = [&]() -> Result<bool> {
    const Result<Change> change = client.GetChangeStatus(ctx, ids);
    if (!change.ok()) return Errorf("could not get change status: {}", change.error());
    if (change->StatusInfo && change->StatusInfo->Error && !change->StatusInfo->Error->Description.empty()) {
      return Error(change->StatusInfo->Error->Description);
    }
    last = StatusOf(*change);
    // An absent status is neither what is waited for nor what is waited out.
    return !last.empty() && (last == kComplete || !keep(last));
  };
  const Status reached = WaitUntil(ctx, {.interval = kChangePollInterval, .reached = past});
  if (reached.ok()) return last;
  const WaitEnded* why = reached.As<WaitEnded>();
  if (why && why->Interrupted() && !why->refresh_failure) {
    return Errorf("retry timeout reached: incorrect status of a change: {}, {}", last, ctx.Err().error());
  }
  return reached.error();
}

// The wanted status, or "complete" when the change got past it.
Result<std::string> waitForChangeStatus(const Context& ctx, const certdesk::Client& client,
                                        const certdesk::GetChangeRequest& ids, std::string_view wanted) {
  return PollChange(ctx, client, ids, [&](const std::string& status) { return status != wanted; });
}

// Once the change awaits it; a change already complete has nothing left to acknowledge.
Status AcknowledgeChangeManagement(const Context& ctx, const certdesk::Client& client,
                                   const certdesk::GetChangeRequest& ids);

Result<std::string> waitUntilStatusPasses(const Context& ctx, const certdesk::Client& client,
                                          const certdesk::GetChangeRequest& ids, std::string_view leaving) {
  return PollChange(ctx, client, ids, [&](const std::string& status) { return status == leaving; });
}

Status sendACKChangeManagement(const Context& ctx, const certdesk::Client& client,
                               const certdesk::GetChangeRequest& ids) {
  const Status sent =
      client.AcknowledgeChangeManagement(ctx, {{certdesk::kAcknowledge}, ids.EnrollmentID, ids.ChangeID});
  if (!sent.ok()) return Errorf("could not acknowledge change management: {}", sent.error());
  return {};
}

Status sendACKPostVerificationWarnings(const Context& ctx, const certdesk::Client& client,
                                       const certdesk::GetChangeRequest& ids) {
  const Status sent =
      client.AcknowledgePostVerificationWarnings(ctx, {{certdesk::kAcknowledge}, ids.EnrollmentID, ids.ChangeID});
  if (!sent.ok()) return Errorf("could not acknowledge post verification warnings: {}", sent.error());
  return {};
}

// INTENDED: the step words the failure again, around the sending's own words, which are the same.
Status AcknowledgeChangeManagement(const Context& ctx, const certdesk::Client& client,
                                   const certdesk::GetChangeRequest& ids) {
  if (TRY(waitForChangeStatus(ctx, client, ids, kAckChangeManagement)) == kComplete) return {};
  const Status sent = sendACKChangeManagement(ctx, client, ids);
  if (!sent.ok()) return Errorf("could not acknowledge change management: {}", sent.error());
  return {};
}

Status processPostVerificationWarnings(const Context& ctx, const certdesk::Client& client, const ResourceView& d,
                                       const certdesk::GetChangeRequest& ids) {
  const auto warnings = client.GetChangePostVerificationWarnings(ctx, ids);
  if (!warnings.ok()) return Errorf("could not get post verification warnings: {}", warnings.error());
  ctx.Log().Debug("Post-verification warnings: {}", warnings->Warnings);
  if (warnings->Warnings.empty()) return {};
  const std::vector<std::string> accepted = d.Strings("auto_approve_warnings");
  const Status approved = CanApproveWarnings(accepted, warnings->Warnings);
  if (!d.Bool("acknowledge_post_verification_warnings") && !approved.ok()) {
    return Errorf("not every warning has been acknowledged: {}", approved.error());
  }
  // INTENDED: worded again around the sending's own words, which are the same.
  const Status sent = sendACKPostVerificationWarnings(ctx, client, ids);
  if (!sent.ok()) return Errorf("could not acknowledge post verification warnings: {}", sent.error());
  const Result<std::string> passed = waitUntilStatusPasses(ctx, client, ids, kReview);
  if (!passed.ok()) return Errorf("status {} did not pass: {}", kReview, passed.error());
  return {};
}

std::vector<certdesk::CertificateAndTrustChain> CertificatesOf(const attributes& attrs) {
  std::vector<certdesk::CertificateAndTrustChain> certificates;
  if (!attrs.certificateECDSA.empty()) certificates.push_back({attrs.certificateECDSA, attrs.trustChainECDSA, "ECDSA"});
  if (!attrs.certificateRSA.empty()) certificates.push_back({attrs.certificateRSA, attrs.trustChainRSA, "RSA"});
  return certificates;
}

Result<int64_t> ChangeID(const Enrollment& enrollment, std::string_view words) {
  const Result<int64_t> id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  if (!id.ok()) return Errorf("{}: {}", words, id.error());
  return id;
}

Result<Enrollment> FetchEnrollment(const Context& ctx, const certdesk::Client& client, int64_t id) {
  const Result<Enrollment> enrollment = client.GetEnrollment(ctx, {id});
  if (!enrollment.ok()) return Errorf("could not get an enrollment: {}", enrollment.error());
  return enrollment;
}

// The newest certificates in the history: the first change that holds one, its multi-stacked one over the primary.
std::vector<tf::Value::Member> createAttrsFromChangeHistory(const certdesk::GetChangeHistoryResponse& history) {
  std::map<std::string, std::string> pem = {{"certificate_ecdsa_pem", ""},
                                            {"certificate_rsa_pem", ""},
                                            {"trust_chain_ecdsa_pem", ""},
                                            {"trust_chain_rsa_pem", ""}};
  const auto place = [&pem](const certdesk::CertificateChangeHistory& it) {
    const std::string side = it.KeyAlgorithm == "RSA" ? "rsa" : "ecdsa";
    pem["certificate_" + side + "_pem"] = it.Certificate;
    pem["trust_chain_" + side + "_pem"] = it.TrustChain;
  };
  for (const certdesk::ChangeHistory& change : history.Changes) {
    if (change.PrimaryCertificate.Certificate.empty()) continue;
    place(change.PrimaryCertificate);
    if (!change.MultiStackedCertificates.empty()) place(change.MultiStackedCertificates.front());
    break;
  }
  return {pem.begin(), pem.end()};
}

Status resourceCERTDESKUploadCertificateRead(const Context& ctx, ResourceData& d, const Meta& meta);

// The certificates and trust chains of a change that has taken them on past the upload: an apply whose wait was cut
// short left them there, and the next goes on from where that one stopped instead of sending them again. What was
// configured since is sent.
Result<bool> AlreadyUploaded(const Context& ctx, const certdesk::Client& client, const attributes& attrs,
                             const certdesk::GetChangeRequest& ids) {
  if (StatusOf(TRY(client.GetChangeStatus(ctx, ids))) == kWaitUploadThirdParty) return false;
  const auto history = client.GetChangeHistory(ctx, {ids.EnrollmentID});
  if (!history.ok()) return Errorf("could not get change history: {}", history.error());
  const std::vector<tf::Value::Member> latest = createAttrsFromChangeHistory(*history);
  const auto same = [&latest](std::string_view key, std::string_view configured) {
    const auto found = std::ranges::find(latest, key, &tf::Value::Member::first);
    return TrimSpace(found->second.String()) == TrimSpace(configured);
  };
  return same("certificate_ecdsa_pem", attrs.certificateECDSA) && same("certificate_rsa_pem", attrs.certificateRSA) &&
         same("trust_chain_ecdsa_pem", attrs.trustChainECDSA) && same("trust_chain_rsa_pem", attrs.trustChainRSA);
}

// After the upload: verification, the review of its warnings, and change management where asked for.
Status TakeThroughVerification(const Context& ctx, ResourceData& d, const certdesk::Client& client,
                               const attributes& attrs, const Enrollment& enrollment,
                               const certdesk::GetChangeRequest& ids) {
  const Result<std::string> passed = waitUntilStatusPasses(ctx, client, ids, kVerify);
  if (!passed.ok()) return Errorf("incorrect status of a change: {}", passed.error());
  if (*passed == kReview) {
    const Status processed = processPostVerificationWarnings(ctx, client, d, ids);
    if (!processed.ok()) return Errorf("could not process post verification warnings: {}", processed.error());
  }
  if (!enrollment.ChangeManagement || !(attrs.ackChangeManagement || attrs.waitForDeployment)) return {};
  if (attrs.ackChangeManagement) return AcknowledgeChangeManagement(ctx, client, ids);
  return waitForChangeStatus(ctx, client, ids, kAckChangeManagement).status();
}

// The flags that steer what follows the upload.
constexpr std::string_view kStepFlags[] = {"acknowledge_post_verification_warnings", "auto_approve_warnings",
                                           "acknowledge_change_management", "wait_for_deployment"};

// An upload that the platform took, whose wait a stop or the deadline cut short. Stored as a failure, the upload would
// be tainted, and the next apply would look for a pending change that may have been deployed meanwhile. It is kept,
// read back if that can still be done, and its flags keep their prior values, since what they asked for is not all
// done: where they are configured otherwise, the next plan takes them up again.
Status KeepUploaded(const Context& ctx, ResourceData& d, const Meta& meta, const Error& cut) {
  for (const std::string_view key : kStepFlags) TRY(d.Set(key, d.GetChange(key).old_value));
  const Status reread = resourceCERTDESKUploadCertificateRead(ctx.Detached(tf::kClosingRead), d, meta);
  d.Warn(fmt::format("the change of enrollment {} is still pending", d.Id()),
         fmt::format("{}. The upload is kept, and the next apply goes on from it.", cut));
  if (!reread.ok()) d.Warn("the upload could not be read back", reread.error().Text());
  return {};
}

// `find`: certificates that the change already holds are not sent again.
Status upsertUploadCertificate(const Context& ctx, ResourceData& d, const Meta& meta, const certdesk::Client& client,
                               bool find = false) {
  const attributes attrs = TRY(getCERTDESKUploadCertificateAttrs(d));
  TRY(checkForTrustChainWithoutCert(attrs));
  const Enrollment enrollment = TRY(FetchEnrollment(ctx, client, attrs.enrollmentID));
  const certdesk::GetChangeRequest ids{attrs.enrollmentID, TRY(ChangeID(enrollment, "could not get change ID"))};
  if (!find || !TRY(AlreadyUploaded(ctx, client, attrs, ids))) {
    const Status uploaded =
        client.UploadThirdPartyCertAndTrustChain(ctx, {ids.EnrollmentID, ids.ChangeID, {CertificatesOf(attrs)}});
    if (!uploaded.ok()) {
      return Errorf("could not upload third party certificate and trust chain: {}", uploaded.error());
    }
  }
  d.SetId(std::to_string(attrs.enrollmentID));  // Before the wait: the change holds the certificates now.
  const Status passed = TakeThroughVerification(ctx, d, client, attrs, enrollment, ids);
  if (!passed.ok() && !ctx.Err().ok()) return KeepUploaded(ctx, d, meta, passed.error());
  TRY(passed);
  return resourceCERTDESKUploadCertificateRead(ctx, d, meta);
}

Status resourceCERTDESKUploadCertificateCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating upload certificate");
  return upsertUploadCertificate(ctx, d, meta, Client(meta), /*find=*/true);
}

// With wait_for_deployment, a change that no longer waits for the user is followed until deployed.
Status WaitForDeployment(const Context& ctx, const certdesk::Client& client, const ResourceView& d,
                         const Enrollment& enrollment, const certdesk::GetChangeRequest& ids) {
  const std::string status = StatusOf(TRY(client.GetChangeStatus(ctx, ids)));
  if (status == kWaitUploadThirdParty || status == kReview) return {};
  const bool stops_for_ack = !d.Bool("acknowledge_change_management") && enrollment.ChangeManagement;
  return waitForChangeStatus(ctx, client, ids, stops_for_ack ? kAckChangeManagement : kComplete).status();
}

Status resourceCERTDESKUploadCertificateRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading upload certificate");
  const Result<int64_t> id = ParseInt(d.Id());
  if (!id.ok()) return Errorf("could not get resource id: {}", id.error());
  const certdesk::Client client = Client(meta);
  const Enrollment enrollment = TRY(FetchEnrollment(ctx, client, *id));
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  if (!change_id.ok() && !change_id.Is(ErrNoPendingChanges)) {
    return Errorf("could not get changeID of an enrollment: {}", change_id.error());
  }
  if (d.Bool("wait_for_deployment") && change_id.ok()) {
    TRY(WaitForDeployment(ctx, client, d, enrollment, {*id, *change_id}));
  }
  const auto history = client.GetChangeHistory(ctx, {*id});
  if (!history.ok()) return Errorf("could not get change history: {}", history.error());
  const Status set = SetAttrs(d, createAttrsFromChangeHistory(*history));
  if (!set.ok()) return Errorf("could not set attributes: {}", set.error());
  return {};
}

// Only the flags changed: a change still waiting takes the certificates again; one past them may still take the
// acknowledgement of change management.
Status UpdateFlags(const Context& ctx, ResourceData& d, const Meta& meta, const certdesk::Client& client, int64_t id,
                   const Enrollment& enrollment) {
  ctx.Log().Debug("Certificate does not have to be updated.");
  if (enrollment.PendingChanges.empty()) {
    ctx.Log().Warn("There are no pending changes, the certificate is already deployed. Changing only local state.");
    return {};
  }
  const certdesk::GetChangeRequest ids{id, TRY(ChangeID(enrollment, "could not get changeID"))};
  const std::string status = StatusOf(TRY(client.GetChangeStatus(ctx, ids)));
  // The certificates have not changed: those that the change holds already are not sent again, and a verification
  // that an earlier apply stopped waiting for is waited for again.
  if (status == kReview || status == kWaitUploadThirdParty || status == kVerify) {
    return upsertUploadCertificate(ctx, d, meta, client, /*find=*/true);
  }
  if (d.HasChanges({"acknowledge_post_verification_warnings", "auto_approve_warnings"})) {
    ctx.Log().Warn(
        "Post-verification warnings has either already been accepted or didn't occur - ignoring change in "
        "this flag.");
  }
  if (!d.HasChange("acknowledge_change_management") || !enrollment.ChangeManagement) {
    return resourceCERTDESKUploadCertificateRead(ctx, d, meta);
  }
  if (!d.Bool("acknowledge_change_management")) {
    ctx.Log().Warn(
        "The certificate is either already on production network or is scheduled to be deployed. Change in "
        "change-management flag won't be applied in this enrollment. To apply it, remove enrollment and "
        "create a new one.");
    return {};
  }
  TRY(AcknowledgeChangeManagement(ctx, client, ids));
  return resourceCERTDESKUploadCertificateRead(ctx, d, meta);
}

Status resourceCERTDESKUploadCertificateUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating upload certificate");
  const int64_t id = TRY(ConfiguredEnrollmentID(d));
  const certdesk::Client client = Client(meta);
  const Enrollment enrollment = TRY(FetchEnrollment(ctx, client, id));
  if (!d.HasChanges({"certificate_ecdsa_pem", "trust_chain_ecdsa_pem", "certificate_rsa_pem", "trust_chain_rsa_pem"})) {
    return UpdateFlags(ctx, d, meta, client, id, enrollment);
  }
  if (enrollment.PendingChanges.empty()) {
    return Error(
        "cannot make changes to certificate that is already on staging and/or production network, need to "
        "create new enrollment");
  }
  const certdesk::GetChangeRequest ids{id, TRY(ChangeID(enrollment, "could not get changeID"))};
  const std::string status = StatusOf(TRY(client.GetChangeStatus(ctx, ids)));
  if (status == kWaitUploadThirdParty || status == kReview) return upsertUploadCertificate(ctx, d, meta, client);
  return Errorf("cannot make changes to the certificate with current status: {}", status);
}

Status resourceCERTDESKUploadCertificateDelete(const Context& ctx, ResourceData& d, const Meta&) {
  ctx.Log().Debug("Deleting CERTDESK upload certificate configuration");
  ctx.Log().Info("CERTDESK upload certificate deletion - resource will only be removed from local state");
  d.SetId("");
  return {};
}

Status resourceCERTDESKUploadCertificateImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Importing upload certificate");
  if (d.Id().empty()) return MalformedID(Error("didn't provide enrollment id"), "enrollmentID");
  const Result<int64_t> id = ParseInt(d.Id());
  if (!id.ok()) return MalformedID(Errorf("enrollment ID must be a number: {}", id.error()), "enrollmentID");
  const certdesk::Client client = Client(meta);
  const Result<Enrollment> enrollment = client.GetEnrollment(ctx, {*id});
  if (!enrollment.ok()) return Errorf("unable to fetch enrollment: {}", enrollment.error());
  if (enrollment->ValidationType != "third-party") {
    return Errorf("unable to import: wrong validation type: expected 'third-party', got '{}'",
                  enrollment->ValidationType);
  }
  const auto history = client.GetChangeHistory(ctx, {*id});
  if (!history.ok()) return Errorf("unable to fetch certificates upload history: {}", history.error());
  std::vector<tf::Value::Member> attrs = createAttrsFromChangeHistory(*history);
  const auto empty = [&attrs](std::string_view key) {
    return std::ranges::find(attrs, key, &tf::Value::Member::first)->second.String().empty();
  };
  if (empty("certificate_rsa_pem") && empty("certificate_ecdsa_pem")) return Error("no certificate was yet uploaded");
  attrs.insert(attrs.end(), {{"acknowledge_post_verification_warnings", false},
                             {"auto_approve_warnings", tf::Value::Set({})},
                             {"acknowledge_change_management", false},
                             {"wait_for_deployment", false},
                             {"enrollment_id", *id}});
  const Status set = SetAttrs(d, attrs);
  if (!set.ok()) return Errorf("could not set attributes: {}", set.error());
  return {};
}

// A change that still waits for the certificates, for their verification or for their warnings to be reviewed is
// planned as an update, so that the apply can take it on. An apply waits until the verification is over, so a change
// found under verification is one whose wait was cut short.
Status plannedChangeStatus(const Context& ctx, ResourceDiff& diff, const Meta& meta) {
  const certdesk::Client client = Client(meta);
  const Enrollment enrollment = TRY(FetchEnrollment(ctx, client, diff.Int("enrollment_id")));
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment.PendingChanges);
  if (!change_id.ok() && change_id.Is(ErrNoPendingChanges)) return {};
  if (!change_id.ok()) return Errorf("could not get changeID of an enrollment: {}", change_id.error());
  const std::string status = StatusOf(TRY(client.GetChangeStatus(ctx, {diff.Int("enrollment_id"), *change_id})));
  if (status != kReview && status != kWaitUploadThirdParty && status != kVerify) return {};
  if (const Status set = diff.SetNewComputed("unacknowledged_warnings"); !set.ok()) {
    return Errorf("could not set 'unacknowledged_warnings' attribute: {}", set.error());
  }
  return {};
}

// The plan reads the enrollment and its change on every plan, so one that cannot be read stops every plan of the
// configuration, a destroy's too: its refusal says how to get past it.
Status checkUnacknowledgedWarnings(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "checkUnacknowledgedWarnings");
  ctx.Log().Debug("Checking for unacknowledged warnings");
  WarnOfRefusedValues<Wanted>(diff);
  if (!diff.IsKnown("enrollment_id") || diff.Int("enrollment_id") == 0) return {};
  const Status checked = plannedChangeStatus(ctx, diff, meta);
  if (checked.ok()) return {};
  const int64_t id = diff.Int("enrollment_id");
  if (diff.Id().empty()) {
    return Failure(checked.error().Text(),
                   WayOutOfNewObjectRefusal(fmt::format("Once enrollment {} can be read, the plan goes on; to upload "
                                                        "to another, set `enrollment_id` to it",
                                                        id)))
        .At("enrollment_id");
  }
  return Failure(
             checked.error().Text(),
             WayOutOfPlanRefusal(fmt::format("The plan reads enrollment {} and its change for this upload, and goes "
                                             "on once they can be read",
                                             id),
                                 "upload", PastRefusal::kDestroyOnly, Destroy::kForgets))
      .At("enrollment_id");
}

Resource resourceCERTDESKUploadCertificate() {
  return {
      .schema = Schema(),
      .create = resourceCERTDESKUploadCertificateCreate,
      .read = resourceCERTDESKUploadCertificateRead,
      .update = resourceCERTDESKUploadCertificateUpdate,
      .remove = resourceCERTDESKUploadCertificateDelete,
      .import = resourceCERTDESKUploadCertificateImport,
      .customize_diff = checkUnacknowledgedWarnings,
      .timeouts = {.fallback = hours(2)},
      .description =
          "The certificates of a third-party enrollment, uploaded to its pending change, which the apply drives past verification and may follow until the certificate is deployed; a destroy only forgets the upload.",
      .log = {kLogTag, "resourceCERTDESKUploadCertificate"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewUploadCertificateResource() {
  return plugin::Build(resourceCERTDESKUploadCertificate);
}

}  // namespace orbisk::certdesk_provider
