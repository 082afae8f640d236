# What the policy does with requests that the rate policy catches. Another rate policy replaces the resource; a
# destroy writes "none" to both actions.
resource "orbisk_appsec_rate_policy_action" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  rate_policy_id     = 1001
  ipv4_action        = "deny"
  ipv6_action        = "alert"
}
