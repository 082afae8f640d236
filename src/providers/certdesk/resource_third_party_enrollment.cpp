// orbisk_certdesk_third_party_enrollment: a certificate that an authority of the user's choice signs, from the CSR that
// the service makes. The ID is the enrollment's number. A write waits until the change awaits the certificate.
#include "core/setters.h"
#include "core/timeouts.h"
#include "providers/certdesk/blocks.h"
#include "providers/certdesk/descriptions.h"
#include "providers/certdesk/lifecycle.h"
#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using certdesk::Enrollment;
using std::chrono::minutes;

// An enrollment that the service gives without a signature algorithm is taken to have the one configured.
bool supressSignatureAlgorithm(const Difference& it) {
  // With an ID set, "" in the state against "SHA-256" configured shows no difference. Without an
  // ID, as in a create, the same pair does, so the algorithm is planned. "SHA-1" against "SHA-256"
  // differs in both cases.
  return (it.old_text.empty() && !it.data.Id().empty()) || it.old_text == it.new_text;
}

Block Schema() {
  // `auto_approve_warnings` has no field of the enrollment behind it: it steers this provider's
  // wait and is not part of what is sent. `exclude_sans` reads as false for an enrollment without
  // a third-party section.
  return EnrollmentRows(false).With({
      {"auto_approve_warnings",
       SetOf(String()).Optional().Description("List of warnings to be automatically approved")},
      {"signature_algorithm", String()
                                  .Optional()
                                  .Suppress(supressSignatureAlgorithm)
                                  .Description(about::kSignatureAlgorithm)
                                  .Field(&Enrollment::SignatureAlgorithm)},
      {"change_management", Bool()
                                .Optional()
                                .Description("When set to false, the certificate will be deployed to both staging "
                                             "and production networks")
                                .Field(&Enrollment::ChangeManagement)},
      {"exclude_sans",
       Bool()
           .Optional()
           .Description("When true, SANs are excluded from the CSR")
           .Field(+[](const Enrollment& it) -> tf::Value { return it.ThirdParty && it.ThirdParty->ExcludeSANS; })},
      {kVerificationPending, VerificationPendingAttribute()},
      {"timeouts", ExplicitTimeouts()},
  });
}

// Create, update and the plan's warnings all build the enrollment here, so the plan checks the
// same values that the apply sends. The fixed values are set after the configuration is read and
// so replace whatever it gave for them.
Result<Enrollment> prepareThirdPartyEnrollment(const ResourceView& d) {
  Enrollment enrollment = TRY(EnrollmentFromConfig(d));
  enrollment.CertificateType = "third-party";
  enrollment.RA = "third-party";
  enrollment.ValidationType = "third-party";
  enrollment.EnableMultiStackedCertificates = true;
  enrollment.ThirdParty = certdesk::ThirdParty{d.Bool("exclude_sans")};
  return enrollment;
}

// What the client will refuse of the enrollment that a write sends, told at plan.
Status warnOfRefusedEnrollment(const Context&, ResourceDiff& diff, const Meta&) {
  // If the enrollment cannot be built yet, its warnings are skipped without failing the plan; the
  // apply builds it again and returns the error. The warnings about the contract do not depend on
  // it and still follow.
  if (const Result<Enrollment> enrollment = prepareThirdPartyEnrollment(diff); enrollment.ok()) {
    WarnOfRefusedEnrollment(diff, *enrollment);
  }
  WarnOfRefusedCreation(diff);
  return {};
}

Status resourceCERTDESKThirdPartyEnrollmentRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading enrollment");
  const int64_t id = TRY(EnrollmentID(d));
  const Enrollment enrollment = TRY(Client(meta).GetEnrollment(ctx, {id}));
  return WriteEnrollment(d, enrollment);
}

// Both create and update end here. For example, with the flag off and only A listed, a change that
// warns of A and B is not acknowledged at all, and the wait fails with
// `ErrPreVerificationWarnings`.
Status WaitAndRead(const Context& ctx, ResourceData& d, const Meta& meta, int64_t id) {
  const std::vector<std::string> auto_approve = d.Strings("auto_approve_warnings");
  const bool acknowledge = d.Bool("acknowledge_pre_verification_warnings");
  const Status waited = WaitForVerification(ctx, Client(meta), id, acknowledge, auto_approve);
  // The outcome of the wait is passed on rather than returned early with TRY: SettleWrite has to
  // see a failure to tell a wait that was cut short, whose enrollment is kept, from a real one.
  return SettleWrite(ctx, d, meta, waited, resourceCERTDESKThirdPartyEnrollmentRead);
}

Status resourceCERTDESKThirdPartyEnrollmentCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating enrollment");
  // Both parts of the request are built before anything is sent, so a configuration error leaves
  // no enrollment behind.
  certdesk::CreateEnrollmentRequest request = TRY(CreationFromConfig(d));
  Enrollment enrollment = TRY(prepareThirdPartyEnrollment(d));
  // The service takes mutual authentication only in an update of an enrollment that exists.
  const auto mutual = std::exchange(enrollment.NetworkConfiguration->ClientMutualAuthentication, std::nullopt);
  // The request takes its copy while mutual authentication is out of `enrollment`; the variable
  // itself is reused for the update below.
  request.Enrollment = enrollment;
  const certdesk::Client client = Client(meta);
  const auto created = TRY(Sent(client.CreateEnrollment(ctx, request)));
  d.SetId(std::to_string(created.ID));  // Before anything else can fail: the enrollment exists now.
  if (mutual) {
    ctx.Log().Debug("Updating ClientMutualAuthentication configuration");
    // The update carries the full enrollment with the setting put back, not the setting alone.
    // When none is configured, `mutual` is empty and no second request is made.
    enrollment.NetworkConfiguration->ClientMutualAuthentication = mutual;
    // The create may have left a change pending, which the update must be allowed to cancel. The
    // wait below is given the enrollment's ID rather than a change's, so it does not depend on
    // which change is pending by then.
    const Status sent =
        client
            .UpdateEnrollment(ctx,
                              {.Enrollment = enrollment, .EnrollmentID = created.ID, .AllowCancelPendingChanges = true})
            .status();
    // The enrollment exists by now, so even a failed update goes through SettleWrite: a stop or
    // deadline keeps the enrollment with a warning, and any other failure is returned.
    if (!sent.ok()) return SettleWrite(ctx, d, meta, sent, resourceCERTDESKThirdPartyEnrollmentRead);
  }
  return CreatedEnrollment(d, WaitAndRead(ctx, d, meta, created.ID),
                           "set `acknowledge_pre_verification_warnings = true`, or name each warning in "
                           "`auto_approve_warnings`,");
}

// Change management and the exclusion of SANs are the enrollment's too, so a change of them is sent.
constexpr std::string_view kSent[] = {"sans",
                                      "admin_contact",
                                      "tech_contact",
                                      "certificate_chain_type",
                                      "csr",
                                      "network_configuration",
                                      "signature_algorithm",
                                      "organization",
                                      "change_management",
                                      "exclude_sans"};

// `auto_approve_warnings` and `acknowledge_pre_verification_warnings` are not in `kSent`. Changing
// them alone sends no enrollment but still waits, and so a change stopped at its warnings can be
// acknowledged by the next apply.
Status resourceCERTDESKThirdPartyEnrollmentUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  return UpdateEnrollment(ctx, d, meta,
                          {.sent = kSent, .configured = prepareThirdPartyEnrollment, .wait_and_read = WaitAndRead});
}

Status resourceCERTDESKThirdPartyEnrollmentImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  // This comes first because it refuses an enrollment of another validation type, such as "dv",
  // before the attribute below is set.
  TRY(ImportEnrollment(ctx, d, meta, "third-party"));
  // The list exists in the configuration alone and cannot be read from the enrollment, so an
  // import starts it empty.
  const Status set = d.Set("auto_approve_warnings", tf::Value::Set({}));
  if (!set.ok()) return Errorf("{}: {}", ErrValueSet, set.error());
  return {};
}

// The 20 minutes cover a create's requests and its wait together, at most about 120 status reads
// at one every 10 seconds. When they run out, the enrollment is kept and marked, and
// PlanPendingVerification makes the next plan an update that resumes the wait.
Resource resourceCERTDESKThirdPartyEnrollment() {
  return {
      .schema = Schema(),
      .create = resourceCERTDESKThirdPartyEnrollmentCreate,
      .read = resourceCERTDESKThirdPartyEnrollmentRead,
      .update = resourceCERTDESKThirdPartyEnrollmentUpdate,
      .remove = EnrollmentDelete,
      .import = resourceCERTDESKThirdPartyEnrollmentImport,
      .customize_diff = All({PlanPendingVerification, warnOfRefusedEnrollment}),
      .timeouts = {.fallback = minutes(20)},
      .description =
          "A certificate enrollment whose key pair and signing request the service makes and whose certificate comes from a certificate authority of the user's choice, fetched with `orbisk_certdesk_csr` and delivered with `orbisk_certdesk_upload_certificate`.",
      .log = {kLogTag, "resourceCERTDESKThirdPartyEnrollment"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewThirdPartyEnrollmentResource() {
  return plugin::Build(resourceCERTDESKThirdPartyEnrollment);
}

}  // namespace orbisk::certdesk_provider
