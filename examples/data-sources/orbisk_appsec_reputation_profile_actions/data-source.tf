data "orbisk_appsec_reputation_profile_actions" "web" {
  config_id             = 43253
  security_policy_id    = "ab12_67890"
  reputation_profile_id = 2001
}

output "reputation_profile_action" {
  value = data.orbisk_appsec_reputation_profile_actions.web.action
}
