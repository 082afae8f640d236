// orbisk_certdesk_dv_enrollment: a SAN certificate that Let's Encrypt issues once its domains are validated. The ID is
// the enrollment's number. A write waits until the change awaits the challenges, which the state then shows.
#include "base/text.h"
#include "core/getters.h"
#include "core/refused_values.h"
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

Block Schema() {
  return EnrollmentRows(true).With({
      {"signature_algorithm", String()
                                  .Required()
                                  .Description(about::kSignatureAlgorithm)
                                  .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // An update sends it as it stands.
                                  .Field(&Enrollment::SignatureAlgorithm)},
      {"certificate_type",
       String().Computed().Description(about::kCertificateType).Field(&Enrollment::CertificateType)},
      {"validation_type", String().Computed().Description(about::kValidationType).Field(&Enrollment::ValidationType)},
      {"registration_authority", String().Computed().Description(about::kRegistrationAuthority).Field(&Enrollment::RA)},
      {"dns_challenges", ChallengesAttribute().Description(about::kDNSChallenges)},
      {"http_challenges", ChallengesAttribute().Description(about::kHTTPChallenges)},
      {kVerificationPending, VerificationPendingAttribute()},
      {"timeouts", ExplicitTimeouts()},
  });
}

constexpr char kCertificateType[] = "san";
constexpr char kValidationType[] = "dv";
constexpr char kRegistrationAuthority[] = "lets-encrypt";

// What every write sends: a domain-validated SAN certificate from Let's Encrypt.
Result<Enrollment> ConfiguredEnrollment(const ResourceView& d) {
  Enrollment enrollment = TRY(EnrollmentFromConfig(d));
  enrollment.CertificateType = kCertificateType;
  enrollment.ValidationType = kValidationType;
  enrollment.RA = kRegistrationAuthority;
  enrollment.EnableMultiStackedCertificates = false;
  return enrollment;
}

// Known before the enrollment is, so that a create that fails after it leaves them in the state too.
Status SetKind(ResourceData& d) {
  const Status set = SetAttrs(d, {{"certificate_type", kCertificateType},
                                  {"validation_type", kValidationType},
                                  {"registration_authority", kRegistrationAuthority}});
  if (!set.ok()) return Errorf("{}: {}", ErrValueSet, set.error());
  return {};
}

Status SetChallenges(ResourceData& d, const Challenges& challenges) {
  const Status set = SetAttrs(
      d, {{"http_challenges", tf::Value::Set(challenges.http)}, {"dns_challenges", tf::Value::Set(challenges.dns)}});
  if (!set.ok()) return Errorf("{}: {}", ErrValueSet, set.error());
  return {};
}

Status resourceCERTDESKDVEnrollmentRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading enrollment");
  const int64_t id = TRY(EnrollmentID(d));
  const certdesk::Client client = Client(meta);
  const Enrollment enrollment = TRY(client.GetEnrollment(ctx, {id}));
  TRY(WriteEnrollment(d, enrollment));
  const auto challenges = TRY(PendingChallenges(ctx, client, id, enrollment.PendingChanges));
  return SetChallenges(d, challenges.value_or(Challenges()));
}

// The read with which a write ends. Should it fail, the state holds no challenges, rather than those that the plan made
// of the names.
Status readBack(const Context& ctx, ResourceData& d, const Meta& meta) {
  TRY(SetChallenges(d, Challenges()));
  return resourceCERTDESKDVEnrollmentRead(ctx, d, meta);
}

Status WaitAndRead(const Context& ctx, ResourceData& d, const Meta& meta, int64_t id) {
  const bool acknowledge = d.Bool("acknowledge_pre_verification_warnings");
  const Status waited = WaitForVerification(ctx, Client(meta), id, acknowledge, {});
  return SettleWrite(ctx, d, meta, waited, readBack);
}

Status resourceCERTDESKDVEnrollmentCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating enrollment");
  TRY(SetKind(d));
  Enrollment enrollment = TRY(ConfiguredEnrollment(d));
  TRY(AsWritten(GetStringValue("signature_algorithm", d), "signature_algorithm", d));
  certdesk::CreateEnrollmentRequest request = TRY(CreationFromConfig(d));
  // The service takes mutual authentication only in an update of an enrollment that exists.
  const auto mutual = std::exchange(enrollment.NetworkConfiguration->ClientMutualAuthentication, std::nullopt);
  request.Enrollment = enrollment;
  const certdesk::Client client = Client(meta);
  const auto created = TRY(Sent(client.CreateEnrollment(ctx, request)));
  d.SetId(std::to_string(created.ID));  // Before anything else can fail: the enrollment exists now.
  if (mutual) {
    ctx.Log().Debug("Updating ClientMutualAuthentication configuration");
    enrollment.NetworkConfiguration->ClientMutualAuthentication = mutual;
    const Status sent =
        client
            .UpdateEnrollment(ctx,
                              {.Enrollment = enrollment, .EnrollmentID = created.ID, .AllowCancelPendingChanges = true})
            .status();
    if (!sent.ok()) return SettleWrite(ctx, d, meta, sent, readBack);
  }
  return CreatedEnrollment(d, WaitAndRead(ctx, d, meta, created.ID),
                           "set `acknowledge_pre_verification_warnings = true`");
}

constexpr std::string_view kSent[] = {"sans", "admin_contact",         "tech_contact",        "certificate_chain_type",
                                      "csr",  "network_configuration", "signature_algorithm", "organization"};

Status resourceCERTDESKDVEnrollmentUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  return UpdateEnrollment(ctx, d, meta,
                          {.sent = kSent, .configured = ConfiguredEnrollment, .wait_and_read = WaitAndRead});
}

// The challenges of the names to come, each known by its domain alone until the service gives them. Those of a change
// that the last apply stopped waiting for are known only once the next has waited for it.
Status customizeChallenges(const Context& ctx, ResourceDiff& diff, const Meta& meta) {
  if (diff.Bool(kVerificationPending)) {
    TRY(PlanPendingVerification(ctx, diff, meta));
    TRY(diff.SetNewComputed("http_challenges"));
    TRY(diff.SetNewComputed("dns_challenges"));
  }
  if (!diff.HasChange("sans")) return {};
  if (!diff.IsKnown("sans") || !diff.IsKnown("common_name")) {
    TRY(diff.SetNewComputed("http_challenges"));
    return diff.SetNewComputed("dns_challenges");
  }
  std::vector<tf::Value> planned = {tf::Value::Object({{"domain", ToLower(diff.String("common_name"))}})};
  for (const std::string& san : diff.Strings("sans")) {
    planned.push_back(tf::Value::Object({{"domain", ToLower(san)}}));
  }
  for (const char* key : {"http_challenges", "dns_challenges"}) {
    if (const Status set = diff.SetNew(key, tf::Value::Set(planned)); !set.ok()) {
      return Errorf("{}: {}", ErrValueSet, set.error());
    }
  }
  return {};
}

// What the client will refuse of the enrollment that a write sends, told at plan.
Status warnOfRefusedEnrollment(const Context&, ResourceDiff& diff, const Meta&) {
  if (const Result<Enrollment> enrollment = ConfiguredEnrollment(diff); enrollment.ok()) {
    WarnOfRefusedEnrollment(diff, *enrollment);
  }
  WarnOfRefusedCreation(diff);
  const bool creating = MakesObject(diff);
  if (creating && diff.IsKnown("signature_algorithm") && diff.String("signature_algorithm").empty()) {
    WarnOfRefusedValue(diff, "signature_algorithm", "cannot be blank");
  }
  return {};
}

Status resourceCERTDESKDVEnrollmentImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  return ImportEnrollment(ctx, d, meta, "dv");
}

Resource resourceCERTDESKDVEnrollment() {
  return {
      .schema = Schema(),
      .create = resourceCERTDESKDVEnrollmentCreate,
      .read = resourceCERTDESKDVEnrollmentRead,
      .update = resourceCERTDESKDVEnrollmentUpdate,
      .remove = EnrollmentDelete,
      .import = resourceCERTDESKDVEnrollmentImport,
      .customize_diff = All({customizeChallenges, warnOfRefusedEnrollment}),
      .timeouts = {.fallback = minutes(20)},
      .description =
          "A domain-validated SAN certificate enrollment: each apply waits until its change is complete or waits for the domains to be validated, and `http_challenges` and `dns_challenges` say what to publish for each domain.",
      .log = {kLogTag, "resourceCERTDESKDVEnrollment"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewDVEnrollmentResource() {
  return plugin::Build(resourceCERTDESKDVEnrollment);
}

}  // namespace orbisk::certdesk_provider
