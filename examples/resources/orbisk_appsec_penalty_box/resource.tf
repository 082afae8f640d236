# What happens to requests from clients in the policy's penalty box. A destroy switches it off, with the action "none".
resource "orbisk_appsec_penalty_box" "web" {
  config_id              = 43253
  security_policy_id     = "ab12_67890"
  penalty_box_protection = true
  penalty_box_action     = "deny"
}
