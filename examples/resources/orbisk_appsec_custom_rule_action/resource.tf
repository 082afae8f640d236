# What one policy does with a custom rule: here, deny with custom deny 622918. A destroy sets the action back to "none".
resource "orbisk_appsec_custom_rule_action" "admin" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  custom_rule_id     = 661699
  custom_rule_action = "deny_custom_622918"
}
