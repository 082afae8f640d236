data "orbisk_appsec_rule_upgrade_details" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "json" {
  value = data.orbisk_appsec_rule_upgrade_details.web.json
}
