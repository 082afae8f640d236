// The fixture of the certificate tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/certdesk/certdesk.h"

namespace orbisk::test {

inline constexpr char kDV[] = "orbisk_certdesk_dv_enrollment.it";
inline constexpr char kThirdParty[] = "orbisk_certdesk_third_party_enrollment.it";
// The star in place of a method lets the pattern match whatever the method is.
inline constexpr char kEnrollmentRoute[] = "* /certdesk/v2/enrollments/{id}";
inline constexpr char kStatusRoute[] = "GET /certdesk/v2/enrollments/{id}/changes/{change}";
// The last segment is captured under the name `input`, so a test can take all inputs of a change
// in the order sent and tell them apart with `Param("input")`.
inline constexpr char kInputRoute[] = "POST /certdesk/v2/enrollments/{id}/changes/{change}/input/update/{input}";

// Each member is a piece of Terraform's language.
struct EnrollmentSettings {
  // Goes into the text bare, so the brackets and quotes belong to the value.
  std::string sans = R"(["b.example.com"])";
  std::string network;  // More of the network block.
  std::string csr;      // More of the csr block.
  std::string more;     // More of the resource.
  // The template puts the quotes around this one.
  std::string contract = "ctr_1-ABC";
};

inline std::string EnrollmentBody(const EnrollmentSettings& it) {
  const std::string contact = R"(
        first_name       = "R"
        last_name        = "S"
        organization     = "Example"
        email            = "r@example.com"
        phone            = "555"
        address_line_one = "1 Main St"
        city             = "Town"
        region           = "MA"
        postal_code      = "02142"
        country_code     = "US"
)";
  // The slots are filled by position, so the arguments must keep the order of the text: `contact`
  // is passed twice, for the admin and the tech block, and `csr` comes before `network`. Tests
  // find and replace lines of this text literally, spacing included, so realigning an attribute
  // means changing them as well.
  return fmt::format(R"(
      common_name    = "a.example.com"
      sans           = {}
      secure_network = "enhanced-tls"
      sni_only       = true
      contract_id    = "{}"
      admin_contact {{ {} }}
      tech_contact {{ {} }}
      organization {{
        name             = "Example"
        phone            = "555"
        address_line_one = "1 Main St"
        city             = "Town"
        region           = "MA"
        postal_code      = "02142"
        country_code     = "US"
      }}
      csr {{
        country_code = "US"
        city         = "Town"
        organization = "Example"
        {}
      }}
      network_configuration {{
        geography = "core"
        {}
      }}
      {})",
                     it.sans, it.contract, contact, contact, it.csr, it.network, it.more);
}

// The signature algorithm is already set here, so `more` must not set it again: Terraform refuses
// an attribute that is given twice. `ThirdPartyConfig` leaves it out, and its callers may add it.
inline std::string DVConfig(const EnrollmentSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_certdesk_dv_enrollment" "it" {{
      signature_algorithm = "SHA-256"
      {}
    }})",
                     EnrollmentBody(it));
}

inline std::string ThirdPartyConfig(const EnrollmentSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_certdesk_third_party_enrollment" "it" {{
      {}
    }})",
                     EnrollmentBody(it));
}

class CertdeskTest : public ProductTest {
 protected:
  // Built after the base class, whose `sandbox` it needs, and anew for each test, so that changes
  // made to the simulation don't carry over.
  Certdesk certdesk{sandbox};
};

}  // namespace orbisk::test
