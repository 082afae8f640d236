# The action of one attack group under evaluation. A destroy sets the action back to "none".
resource "orbisk_appsec_eval_group" "xss" {
  config_id           = 43253
  security_policy_id  = "ab12_67890"
  attack_group        = "XSS"
  attack_group_action = "alert"
}
