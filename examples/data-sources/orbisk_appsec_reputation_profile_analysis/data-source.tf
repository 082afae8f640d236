data "orbisk_appsec_reputation_profile_analysis" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "reputation_analysis" {
  value = data.orbisk_appsec_reputation_profile_analysis.web.json
}
