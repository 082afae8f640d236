data "orbisk_appsec_custom_rule_actions" "all" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "output_text" {
  value = data.orbisk_appsec_custom_rule_actions.all.output_text
}
