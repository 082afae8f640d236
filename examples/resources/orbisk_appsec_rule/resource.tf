# The action of one rule of a policy, with its conditions and exceptions. A destroy sets the action back to "none".
resource "orbisk_appsec_rule" "php" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  rule_id            = 950002
  rule_action        = "alert"
  condition_exception = jsonencode({
    conditions = [{ type = "extensionMatch", extensions = ["php"], positiveMatch = true }]
  })
}
