# The ID is the number of the last rate policy listed.
data "orbisk_appsec_rate_policy_actions" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "rate_policy_actions" {
  value = data.orbisk_appsec_rate_policy_actions.web.output_text
}
