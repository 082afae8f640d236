# Reputation protection for one policy. A destroy switches it off.
resource "orbisk_appsec_reputation_protection" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  enabled            = true
}
