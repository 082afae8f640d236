# What the platform adds to requests when client reputation is in use. A destroy writes both switches false.
resource "orbisk_appsec_reputation_profile_analysis" "web" {
  config_id                             = 43253
  security_policy_id                    = "ab12_67890"
  forward_to_http_header                = true
  forward_shared_ip_to_http_header_siem = false
}
