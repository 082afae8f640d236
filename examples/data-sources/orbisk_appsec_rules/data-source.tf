data "orbisk_appsec_rules" "one" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  rule_id            = 950002
}

output "rule_action" {
  value = data.orbisk_appsec_rules.one.rule_action
}
