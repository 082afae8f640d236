# The apply ends when the change waits for the signed certificate: take the signing requests from orbisk_certdesk_csr,
# then upload the certificates with orbisk_certdesk_upload_certificate.
resource "orbisk_certdesk_third_party_enrollment" "www" {
  change_management     = true
  auto_approve_warnings = ["DNS_NAME_ISSUER_NOT_IN_CAA_RECORD"]
  common_name           = "www.example.com"
  sans                  = ["static.example.com"]
  secure_network        = "enhanced-tls"
  sni_only              = true
  contract_id           = "ctr_1-ABC"

  admin_contact {
    first_name       = "Riley"
    last_name        = "Smith"
    organization     = "Example Inc"
    email            = "riley@example.com"
    phone            = "+1 555 0100"
    address_line_one = "1 Main Street"
    city             = "Springfield"
    region           = "MA"
    postal_code      = "01101"
    country_code     = "US"
  }
  tech_contact {
    first_name       = "Riley"
    last_name        = "Smith"
    organization     = "Example Inc"
    email            = "riley@example.com"
    phone            = "+1 555 0100"
    address_line_one = "1 Main Street"
    city             = "Springfield"
    region           = "MA"
    postal_code      = "01101"
    country_code     = "US"
  }
  organization {
    name             = "Example Inc"
    phone            = "+1 555 0100"
    address_line_one = "1 Main Street"
    city             = "Springfield"
    region           = "MA"
    postal_code      = "01101"
    country_code     = "US"
  }
  csr {
    country_code = "US"
    city         = "Springfield"
    organization = "Example Inc"
  }
  network_configuration {
    geography = "core"
  }
}
