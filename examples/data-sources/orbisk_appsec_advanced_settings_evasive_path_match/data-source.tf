# The configuration's setting; with security_policy_id, that policy's.
data "orbisk_appsec_advanced_settings_evasive_path_match" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "json" {
  value = data.orbisk_appsec_advanced_settings_evasive_path_match.web.json
}
