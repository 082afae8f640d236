data "orbisk_appsec_eval_rules" "one" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  rule_id            = 950002
}

output "eval_rule_action" {
  value = data.orbisk_appsec_eval_rules.one.eval_rule_action
}
