// orbisk_certdesk_deployments: the certificates that an enrollment has on each network, placed by key algorithm.
#include "core/getters.h"
#include "core/setters.h"
#include "providers/certdesk/descriptions.h"
#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {
namespace {

using namespace plugin;
using Wanted = certdesk::GetEnrollmentRequest;

// INTENDED: only "ECDSA" as the service spells it counts as ECDSA; any other algorithm, "ecdsa" too, counts as RSA.
void Place(std::vector<tf::Value::Member>& attrs, std::string_view network,
           const certdesk::DeploymentCertificate& certificate) {
  // Network "production" with algorithm "ECDSA" gives "production_certificate_ecdsa". The result
  // must be one of the four certificate names in the schema, so the network has to be passed as
  // "production" or "staging".
  const std::string key =
      fmt::format("{}_certificate_{}", network, certificate.KeyAlgorithm == "ECDSA" ? "ecdsa" : "rsa");
  // Keeps one entry per attribute: a second certificate for the same network and algorithm
  // replaces the first.
  std::erase_if(attrs, [&key](const tf::Value::Member& it) { return it.first == key; });
  attrs.emplace_back(key, certificate.Certificate);
}

// Fills at most two attributes for a network, from the primary certificate and the first
// multi-stacked one. A primary RSA with a stacked ECDSA fills both; when the two count as the same
// algorithm, the stacked one is placed later and is the one kept.
void PlaceDeployment(std::vector<tf::Value::Member>& attrs, std::string_view network,
                     const certdesk::Deployment& deployment) {
  Place(attrs, network, deployment.PrimaryCertificate);
  if (!deployment.MultiStackedCertificates.empty()) Place(attrs, network, deployment.MultiStackedCertificates.front());
}

// Joins two answers of the service: the enrollment supplies the renewal date and the deployments
// supply the certificates. Both are fetched before anything is written, so a failure of either
// call leaves the data as it was.
Status dataSourceDeploymentsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Fetching deployed certificates");
  const Result<Wanted> wanted = GetRecord<Wanted>(d);
  if (!wanted.ok()) return Prefixed("could not get an enrollment_id", wanted.error());
  const int64_t id = wanted->EnrollmentID;
  const certdesk::Client client = Client(meta);
  const auto enrollment = client.GetEnrollment(ctx, *wanted);
  if (!enrollment.ok()) return Errorf("could not fetch enrollment by id {}: {}", id, enrollment.error());
  const auto deployments = client.ListDeployments(ctx, {id});
  if (!deployments.ok()) {
    return Errorf("could not fetch deployments for enrollment with id {}: {}", id, deployments.error());
  }
  // The certificates go by their network and key algorithm, and the expiry is the production primary's.
  std::vector<tf::Value::Member> attrs;
  // A network without a deployment adds no entries, so its attributes stay unset. With only a
  // staging deployment, expiry_date is unset as well.
  if (deployments->Production) {
    attrs.emplace_back("expiry_date", deployments->Production->PrimaryCertificate.Expiry);
    PlaceDeployment(attrs, "production", *deployments->Production);
  }
  if (deployments->Staging) PlaceDeployment(attrs, "staging", *deployments->Staging);
  // Writes the rows that are tied to a field of the enrollment, which here is
  // auto_renewal_start_time alone. The certificates and the expiry have no field and follow by
  // name.
  Status set = d.SetRecord(*enrollment);
  // Runs only when the record was written, so that the first failure is the one reported below.
  if (set.ok()) set = SetAttrs(d, attrs);
  if (!set.ok()) return Errorf("could not set attributes: {}", set.error());
  d.SetId(std::to_string(id));
  return {};
}

// Rows are filled in two ways: those with a field towards the state by SetRecord, the others by
// the names that the read builds. A new certificate row therefore also needs a place in the read.
DataSource dataCERTDESKDeployments() {
  // Shared start of the computed string rows. It returns the attribute itself, so a row can chain
  // more onto it, as auto_renewal_start_time does with its field.
  const auto computed = [](std::string description) { return String().Computed().Description(std::move(description)); };
  return {
      .schema = {{"enrollment_id", Int()
                                       .Required()
                                       .Field(&Wanted::EnrollmentID, {.way = Only::kToRecord, .present = true})
                                       .Description(about::kEnrollmentID)},
                 {"production_certificate_rsa", computed("The RSA certificate deployed on the production network")},
                 {"production_certificate_ecdsa", computed("The ECDSA certificate deployed on the production network")},
                 {"staging_certificate_rsa", computed("The RSA certificate deployed on the staging network")},
                 {"staging_certificate_ecdsa", computed("The ECDSA certificate deployed on the staging network")},
                 {"expiry_date", computed("Expiration date of the certificate on the production network")},
                 {"auto_renewal_start_time", computed("The date on which the next renewal of the enrollment starts")
                                                 .Field(&certdesk::Enrollment::AutoRenewalStartTime, Only::kToState)}},
      .read = dataSourceDeploymentsRead,
      .description = "Get the certificates that an enrollment has deployed on each network",
      .log = {kLogTag, "dataSourceDeployments"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewDeploymentsDataSource() { return plugin::Build(dataCERTDESKDeployments); }

}  // namespace orbisk::certdesk_provider
