/*
 * Puts enrollments and deployments into the fake certificate service, applies a configuration with
 * a data source, and compares the state that Terraform keeps with the service's records. The
 * records have to be in place before the apply, since the data source is read during it. Two tests
 * turn this round and check that no request is sent: one for arguments that are refused, one for a
 * list that needs no service. The expected objects are partial, so members they leave out are not
 * checked.
 */
#include "tests/providers/certdesk/fixture.h"

namespace orbisk::test {
namespace {

using testing::SizeIs;

using CertdeskData = CertdeskTest;

TEST_F(CertdeskData, PlaceDeploymentsByKeyAlgorithm) {
  const int64_t id = certdesk.Add(R"({"validationType": "third-party", "autoRenewalStartTime": "2027-01-01",
                                      "csr": {"cn": "a.example.com"}})"_json,
                                  "1-ABC", {});
  // The algorithm, not the position, picks the attribute: the primary certificate is RSA and fills
  // production_certificate_rsa, the stacked one is ECDSA and fills production_certificate_ecdsa.
  // The expiry comes from the primary one. A null network has to give null attributes, not empty
  // texts.
  certdesk.Deployments[id] = R"({
    "production": {"primaryCertificate": {"certificate": "P RSA", "keyAlgorithm": "RSA", "expiry": "2027-06-01"},
                   "multiStackedCertificates": [{"certificate": "P EC", "keyAlgorithm": "ECDSA"}]},
    "staging": null})"_json;
  const std::string config = fmt::format(R"(
    data "orbisk_certdesk_deployments" "it" {{
      enrollment_id = {}
    }})",
                                         id);
  ApplyOnly(config);
  const json state = State("data.orbisk_certdesk_deployments.it");
  EXPECT_THAT(state, HasMembers(R"({"production_certificate_rsa": "P RSA", "production_certificate_ecdsa": "P EC",
      "expiry_date": "2027-06-01", "auto_renewal_start_time": "2027-01-01", "staging_certificate_rsa": null,
      "staging_certificate_ecdsa": null})"));

  // Only "ECDSA" as the service spells it is ECDSA.
  certdesk.Deployments[id] = R"({"production": null,
    "staging": {"primaryCertificate": {"certificate": "S lower", "keyAlgorithm": "ecdsa"}}})"_json;
  // The record was replaced under the same ID, so the unchanged configuration now reads the new
  // one. "ecdsa" in lower case falls to the RSA attribute, and with neither a production record
  // nor an expiry on the staging certificate, expiry_date is null.
  ApplyOnly(config);
  EXPECT_THAT(State("data.orbisk_certdesk_deployments.it"),
              HasMembers(R"({"staging_certificate_rsa": "S lower", "staging_certificate_ecdsa": null,
                             "expiry_date": null})"));
}

TEST_F(CertdeskData, ReadAContractsEnrollmentsWithTheContractAsWritten) {
  // The ocsp record is present but empty and sendCaListToClient is missing, so both flags below
  // have to come out as false. The steps in the last argument give the enrollment a change under
  // way, which pending_changes reports.
  certdesk.Add(R"({"validationType": "dv", "certificateType": "san", "ra": "lets-encrypt",
                   "csr": {"cn": "a.example.com", "sans": ["a.example.com", "b.example.com"]},
                   "networkConfiguration": {"secureNetwork": "enhanced-tls", "sniOnly": true, "geography": "core",
                                            "quicEnabled": false, "clientMutualAuthentication": {
                                              "setId": "s", "authenticationOptions": {"ocsp": {}}}}})"_json,
               "ctr_1-ABC", certdesk.DVSteps);
  // An enrollment of another contract, which the count of one below shows to be left out.
  certdesk.Add(R"({"validationType": "dv", "csr": {"cn": "elsewhere.example.com"}})"_json, "2-XYZ", {});
  ApplyOnly(R"(
    data "orbisk_certdesk_enrollments" "it" {
      contract_id = "ctr_1-ABC"
    })");
  // The prefix stays in the query: "ctr_1-ABC" is sent as written, not cut to "1-ABC". Taking the
  // last request keeps the check independent of how often Terraform reads the source.
  EXPECT_EQ(sandbox.Requests("GET /certdesk/v2/enrollments").back().Target,
            "/certdesk/v2/enrollments?contractId=ctr_1-ABC");
  const json state = State("data.orbisk_certdesk_enrollments.it");
  // A list has no ID of its own, so the name of the data source stands in for one.
  EXPECT_EQ(state["id"], "orbisk_certdesk_enrollments");
  ASSERT_THAT(state["enrollments"], SizeIs(1));
  EXPECT_THAT(state["enrollments"][0], HasMembers(R"({"enrollment_id": 10002, "common_name": "a.example.com",
      "sans": ["a.example.com", "b.example.com"], "secure_network": "enhanced-tls", "sni_only": true,
      "pending_changes": true, "certificate_type": "san", "registration_authority": "lets-encrypt"})"));
  // Nested blocks are kept in the state as lists, hence the index on a block that occurs once.
  const json network = state["enrollments"][0]["network_configuration"][0];
  EXPECT_EQ(network["geography"], "core");
  // Mutual authentication is read back from the two records below it.
  EXPECT_EQ(network["client_mutual_authentication"],
            R"([{"set_id": "s", "send_ca_list_to_client": false, "ocsp_enabled": false}])"_json);
}

TEST_F(CertdeskData, ReadTheFlagsOfAbsentRecordsAsFalse) {
  // This record lacks dnsNameSettings and authenticationOptions altogether, one level higher than
  // the empty ocsp record of the test above.
  const int64_t id = certdesk.Add(R"({"validationType": "dv", "csr": {"cn": "a.example.com"},
      "networkConfiguration": {"sniOnly": false, "clientMutualAuthentication": {"setId": "s"}}})"_json,
                                  "1-ABC", {});
  ApplyOnly(fmt::format(R"(
    data "orbisk_certdesk_enrollment" "it" {{
      enrollment_id = {}
    }})",
                        id));
  const json network = State("data.orbisk_certdesk_enrollment.it")["network_configuration"][0];
  // False rather than null, although the service sent no dnsNameSettings to read it from.
  EXPECT_EQ(network["clone_dns_names"], false);
  EXPECT_EQ(network["client_mutual_authentication"],
            R"([{"set_id": "s", "send_ca_list_to_client": false, "ocsp_enabled": false}])"_json);
}

TEST_F(CertdeskData, ReadOneEnrollmentWithItsChallenges) {
  // The reference to the resource's id makes Terraform create the enrollment first and read the
  // data source afterwards, in the same apply.
  Apply(DVConfig() + R"(
    data "orbisk_certdesk_enrollment" "it" {
      enrollment_id = orbisk_certdesk_dv_enrollment.it.id
    })");
  const json state = State("data.orbisk_certdesk_enrollment.it");
  // The configuration gives the data source an enrollment ID alone, and contract_id stays null in
  // what it reads.
  EXPECT_THAT(state, HasMembers(R"({"id": "10002", "common_name": "a.example.com", "contract_id": null,
      "pending_changes": true, "validation_type": "dv"})"));
  EXPECT_THAT(state["http_challenges"], SizeIs(2));
  EXPECT_EQ(state["dns_challenges"][0]["full_path"], "_acme-challenge.a.example.com");
  EXPECT_EQ(state["admin_contact"][0]["email"], "r@example.com");
}

TEST_F(CertdeskData, NeedTheirEnrollmentOrContractBeforeAnyRequest) {
  // Shared by the three sources that take an enrollment ID. The attribute name in backquotes at
  // its start is also used by the loop below.
  constexpr char kZero[] =
      "`enrollment_id` is 0 here, and the read takes only a value that is not zero. It stopped there.";
  for (
      const auto& [config, error, detail] : std::vector<std::tuple<std::string, std::string, std::string>>{
          {"data \"orbisk_certdesk_csr\" \"it\" {\n  enrollment_id = 0\n}",
           "could not get an enrollment_id: value not found: enrollment_id", kZero},
          {"data \"orbisk_certdesk_deployments\" \"it\" {\n  enrollment_id = 0\n}",
           "could not get an enrollment_id: value not found: enrollment_id", kZero},
          {"data \"orbisk_certdesk_enrollment\" \"it\" {\n  enrollment_id = 0\n}", "value not found: enrollment_id",
           kZero},
          {"data \"orbisk_certdesk_enrollments\" \"it\" {\n  contract_id = \"\"\n}", "value not found: contract_id",
           "`contract_id` is an empty text here, and the read takes only a value that is not empty. It stopped there."},
      }) {
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasError(error, detail)) << config;
    // Cuts the attribute name out of the detail: in "`enrollment_id` is 0 here" the closing
    // backquote is at index 14, so substr(1, 13) gives "enrollment_id", and the error has to point
    // at the line with "enrollment_id = ". A detail that did not begin with the quoted name would
    // break this.
    EXPECT_THAT(refused, HasErrorAt(error, detail.substr(1, detail.find('`', 1) - 1) + " = ")) << config;
  }
  // Checked after the loop, so one request from any of the four cases fails the test.
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(CertdeskData, ListTheKnownWarnings) {
  ApplyOnly(R"(data "orbisk_certdesk_warnings" "it" {})");
  const json warnings = State("data.orbisk_certdesk_warnings.it")["warnings"];
  // The warnings are a map from code to text, and the count has to change along with the
  // provider's list.
  EXPECT_THAT(warnings, SizeIs(44));
  EXPECT_EQ(warnings["TRUST_CHAIN_NULL_OR_EMPTY"], "Trust chain is empty.");
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

}  // namespace
}  // namespace orbisk::test
