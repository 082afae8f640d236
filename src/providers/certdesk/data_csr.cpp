// orbisk_certdesk_csr: the signing requests of a third-party enrollment, from its pending change while the change
// waits for a certificate, else from its history. The ID is "<enrollment>:<change>", the change 0 when none is pending.
#include "core/getters.h"
#include "core/setters.h"
#include "providers/certdesk/descriptions.h"
#include "providers/certdesk/lifecycle.h"
#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;

using CSRs = std::vector<tf::Value::Member>;
using Wanted = certdesk::GetEnrollmentRequest;

// The key algorithms are compared as the service spells them; another spelling is skipped.
void Place(CSRs& csrs, std::string_view key_algorithm, const std::string& csr) {
  // The two algorithms map to the two computed attribute names of the schema below, so a key
  // changed here has to change there too.
  const char* key = key_algorithm == "ECDSA" ? "csr_ecdsa" : key_algorithm == "RSA" ? "csr_rsa" : nullptr;
  if (!key) return;
  // Dropping an earlier entry of the same key before appending keeps one value per attribute, and
  // the request placed last wins. createCSRAttrsFromHistory depends on this for its order of
  // preference.
  std::erase_if(csrs, [key](const tf::Value::Member& it) { return it.first == key; });
  csrs.emplace_back(key, csr);
}

// Reads the requests that the service holds for the pending change itself. An empty answer gives
// an empty list rather than a failure, and the attributes are then left unwritten.
Result<CSRs> createCSRAttrsFromChange(const Context& ctx, const certdesk::Client& client,
                                      const certdesk::GetChangeRequest& ids) {
  CSRs csrs;
  for (const auto& csr : TRY(client.GetChangeThirdPartyCSR(ctx, ids)).CSRs) Place(csrs, csr.KeyAlgorithm, csr.CSR);
  return csrs;
}

// From the first change that holds a signing request of either algorithm; its primary one over a multi-stacked one.
Result<CSRs> createCSRAttrsFromHistory(const Context& ctx, const certdesk::Client& client, int64_t enrollment_id) {
  CSRs csrs;
  for (const certdesk::ChangeHistory& change : TRY(client.GetChangeHistory(ctx, {enrollment_id})).Changes) {
    // A copy, so that the primary certificate can be appended behind the stacked ones without
    // touching the history that is being walked.
    std::vector<certdesk::CertificateChangeHistory> certificates = change.MultiStackedCertificates;
    // The primary goes last because Place lets the later request win. With a stacked RSA request A
    // and a primary RSA request B, csr_rsa ends up as B; with a stacked ECDSA one and a primary
    // RSA one, both attributes are filled.
    certificates.push_back(change.PrimaryCertificate);
    for (const auto& certificate : certificates) Place(csrs, certificate.KeyAlgorithm, certificate.CSR);
    // Requests of different changes are not mixed: if the first change with a request has only an
    // RSA one, csr_ecdsa stays out even when a later entry has it.
    if (!csrs.empty()) break;
  }
  return csrs;
}

// Adds the message prefix in one place, since the history is reached both from the read itself and
// from FromChange.
Result<CSRs> FromHistory(const Context& ctx, const certdesk::Client& client, int64_t enrollment_id) {
  Result<CSRs> csrs = createCSRAttrsFromHistory(ctx, client, enrollment_id);
  if (!csrs.ok()) return Errorf("could not get change history: {}", csrs.error());
  return csrs;
}

// A change that gives no status is taken as past the upload: its signing requests are in the history.
Result<CSRs> FromChange(const Context& ctx, const certdesk::Client& client, const certdesk::GetChangeRequest& ids) {
  const Result<certdesk::Change> change = client.GetChangeStatus(ctx, ids);
  if (!change.ok()) return Errorf("could not get change status: {}", change.error());
  const std::string status = StatusOf(*change);
  // In these three statuses the requests are read from the change itself. In any other status the
  // history is searched, over the whole enrollment and not just this change.
  if (status != kWaitUploadThirdParty && status != "verify-third-party-cert" &&
      status != "wait-review-third-party-cert") {
    return FromHistory(ctx, client, ids.EnrollmentID);
  }
  Result<CSRs> csrs = createCSRAttrsFromChange(ctx, client, ids);
  if (!csrs.ok()) return Errorf("could not get third party CSR: {}", csrs.error());
  return csrs;
}

// Looks the enrollment up first, since its type decides whether there is anything to read and its
// pending changes decide where from. The ID is set last, so it is reached only once the requests
// were found and written without a failure.
Status dataCERTDESKCSRRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching a CSR");
  const Result<Wanted> wanted = GetRecord<Wanted>(d);
  if (!wanted.ok()) return Prefixed("could not get an enrollment_id", wanted.error());
  const int64_t id = wanted->EnrollmentID;
  const certdesk::Client client = Client(meta);
  const Result<certdesk::Enrollment> enrollment = client.GetEnrollment(ctx, *wanted);
  if (!enrollment.ok()) return Errorf("could not get enrollment: {}", enrollment.error());
  if (enrollment->CertificateType != "third-party") {
    return Error("given enrollment has non third-party certificate type which is not supported by this data source");
  }
  const Result<int64_t> change_id = GetChangeIDFromPendingChanges(enrollment->PendingChanges);
  // Having no pending change is an ordinary case that leads to the history. Any other failure,
  // such as a change location that gives no ID, ends the read.
  if (!change_id.ok() && !change_id.Is(ErrNoPendingChanges)) {
    return Errorf("could not get change ID: {}", change_id.error());
  }
  // The dereference of change_id is guarded by the same condition that picks the branch. Errors
  // from either branch already carry their prefix, so they pass through as they are.
  const CSRs csrs = TRY(change_id.ok() ? FromChange(ctx, client, {id, *change_id}) : FromHistory(ctx, client, id));
  if (const Status set = SetAttrs(d, csrs); !set.ok()) return Errorf("could not set attributes: {}", set.error());
  // For enrollment 12 with pending change 34 the ID is "12:34", and without a pending change it is
  // "12:0". The change part stays even when the requests came from the history.
  d.SetId(fmt::format("{}:{}", id, change_id.ok() ? *change_id : 0));
  return {};
}

// Only enrollment_id is tied to a record field, and only towards the request, which is how
// GetRecord fills the lookup. The two requests have no field and are written by name from the list
// that Place builds.
DataSource dataCERTDESKCSR() {
  return {
      .schema = {{"enrollment_id", Int()
                                       .Required()
                                       .Field(&Wanted::EnrollmentID, {.way = Only::kToRecord, .present = true})
                                       .Description(about::kEnrollmentID)},
                 {"csr_rsa",
                  String().Computed().Description("The signing request for the RSA key, as the service gives it")},
                 {"csr_ecdsa", String().Computed().Description("The signing request for the ECDSA key")}},
      .read = dataCERTDESKCSRRead,
      .description = "Get the certificate signing requests of a third-party enrollment",
      .log = {kLogTag, "dataCERTDESKCSR"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewCSRDataSource() { return plugin::Build(dataCERTDESKCSR); }

}  // namespace orbisk::certdesk_provider
