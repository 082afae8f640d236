# Threat intelligence for one policy. A destroy leaves the setting as it is.
resource "orbisk_appsec_threat_intel" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  threat_intel       = "on"
}
