// orbisk_certdesk_enrollment, one enrollment with the challenges of its pending change, and
// orbisk_certdesk_enrollments, those of a contract.
#include "core/getters.h"
#include "core/setters.h"
#include "providers/certdesk/blocks.h"
#include "providers/certdesk/descriptions.h"
#include "providers/certdesk/lifecycle.h"
#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using certdesk::Enrollment;
using One = certdesk::GetEnrollmentRequest;
using Listed = certdesk::ListEnrollmentsRequest;

// Writes the enrollment's own rows first, then asks about its pending change, which can take two
// further calls to the service. The ID is set only after all of them have succeeded.
Status dataCERTDESKEnrollmentRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching an enrollment");
  const One one = TRY(GetRecord<One>(d));
  const int64_t id = one.EnrollmentID;
  const certdesk::Client client = Client(meta);
  const Result<Enrollment> enrollment = client.GetEnrollment(ctx, one);
  if (!enrollment.ok()) {
    // The error is logged here with its context and returned unchanged, so the user sees the
    // service's own text.
    ctx.Log().Error("could not get an enrollment: {}", enrollment.error());
    return enrollment.status();
  }
  TRY(d.SetRecord(*enrollment));
  const auto challenges = TRY(PendingChallenges(ctx, client, id, enrollment->PendingChanges));
  // Without a pending change that asks for challenges there is no value, and both attributes are
  // left unset. When it does ask, both are written, even if one list is empty: pending challenges
  // of type dns-01 alone give an empty http_challenges.
  if (challenges) {
    TRY(SetAttrs(d, {{"http_challenges", tf::Value::Set(challenges->http)},
                     {"dns_challenges", tf::Value::Set(challenges->dns)}}));
  }
  d.SetId(std::to_string(id));
  return {};
}

// Adds to the shared enrollment rows what the enrollment record does not supply: the ID to look
// up, which only feeds the request, and the challenges, which the read writes by name.
DataSource dataSourceCERTDESKEnrollment() {
  return {
      .schema = EnrollmentDataRows().With({
          {"enrollment_id", Int()
                                .Required()
                                .Field(&One::EnrollmentID, {.way = Only::kToRecord, .present = true})
                                .Description(about::kEnrollmentID)},
          // INTENDED: the service does not say to which contract an enrollment belongs.
          {"contract_id", String().Computed().Description(about::kContractID)},
          {"dns_challenges", ChallengesAttribute().Description(about::kDNSChallenges)},
          {"http_challenges", ChallengesAttribute().Description(about::kHTTPChallenges)},
      }),
      .read = dataCERTDESKEnrollmentRead,
      .description =
          "Get an enrollment, with its contacts, its network configuration and the challenges that its "
          "pending change asks for",
      .log = {kLogTag, "dataCERTDESKEnrollment"},
  };
}

// Fetches the enrollments with one request and writes them as one set. An enrollment whose
// location gives no ID fails the whole read.
Status dataCERTDESKEnrollmentsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching enrollments");
  // INTENDED: the contract goes to the service as written, "ctr_" and all.
  const auto listed = Client(meta).ListEnrollments(ctx, TRY(GetRecord<Listed>(d)));
  if (!listed.ok()) {
    ctx.Log().Error("could not get enrollments: {}", listed.error());
    return listed.status();
  }
  // Checks the locations before anything is written. The enrollment_id row parses the same
  // location again but cannot report a failure, so without this loop a bad location would show up
  // as an enrollment with ID 0.
  for (const Enrollment& enrollment : listed->Enrollments) TRY(certdesk::GetIDFromLocation(enrollment.Location));
  TRY(d.SetRecords("enrollments", listed->Enrollments));
  // A constant, so the ID is the same whichever contract was asked for and says nothing about the
  // result.
  d.SetId("orbisk_certdesk_enrollments");
  return {};
}

// The inner block describes one element of the set and is the shared enrollment block with an ID
// added.
DataSource dataSourceCERTDESKEnrollments() {
  const Block enrollment = EnrollmentDataRows().With({
      {"enrollment_id",
       Int().Computed().Description(about::kEnrollmentID).Field(+[](const Enrollment& it) -> tf::Value {
         // The list gives no ID field to bind to, so the number is taken out of the location. The
         // fallback 0 only satisfies the return type, as the read has already refused locations
         // that do not parse.
         const Result<int64_t> id = certdesk::GetIDFromLocation(it.Location);
         return id.ok() ? *id : 0;
       })},
  });
  return {
      .schema = {{"contract_id", String()
                                     .Required()
                                     .Field(&Listed::ContractID, {.way = Only::kToRecord, .present = true})
                                     .Description("Contract ID for which enrollments are retrieved")},
                 {"enrollments", SetOf(enrollment).Computed().Description("The enrollments of the contract")}},
      .read = dataCERTDESKEnrollmentsRead,
      .description = "Get the enrollments of a contract, each with its contacts and network configuration",
      .log = {kLogTag, "dataCERTDESKEnrollments"},
  };
}

}  // namespace

// Hands the definition to the plugin as a function. This and the one below are the only ways to
// the definitions above, which sit in an unnamed namespace.
std::unique_ptr<const tf::DataSourceType> NewEnrollmentDataSource() {
  return plugin::Build(dataSourceCERTDESKEnrollment);
}

std::unique_ptr<const tf::DataSourceType> NewEnrollmentsDataSource() {
  return plugin::Build(dataSourceCERTDESKEnrollments);
}

}  // namespace orbisk::certdesk_provider
