# What one policy does with a custom rule. A destroy sets the action back to "none".
resource "orbisk_appsec_custom_rule_action" "admin" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  custom_rule_id     = orbisk_appsec_custom_rule.admin.custom_rule_id
  custom_rule_action = "deny_custom_${orbisk_appsec_custom_deny.page.custom_deny_id}"
}
