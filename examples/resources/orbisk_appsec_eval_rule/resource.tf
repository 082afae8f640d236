# The action of one rule under evaluation. A destroy sets the action back to "none".
resource "orbisk_appsec_eval_rule" "php" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  rule_id            = 950002
  rule_action        = "deny"
}
