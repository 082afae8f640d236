# The apply ends when the certificate authority waits for the domains to be validated: publish each challenge, then
# apply an orbisk_certdesk_dv_validation. Pre-verification warnings fail the apply unless they may be acknowledged.
resource "orbisk_certdesk_dv_enrollment" "www" {
  signature_algorithm = "SHA-256"
  common_name         = "www.example.com"
  sans                = ["static.example.com"]
  secure_network      = "enhanced-tls"
  sni_only            = true
  contract_id         = "ctr_1-ABC"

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

output "http_challenges" {
  value = orbisk_certdesk_dv_enrollment.www.http_challenges
}
