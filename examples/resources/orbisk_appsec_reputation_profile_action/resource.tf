# What the policy does when the reputation profile is triggered. A destroy writes "none".
resource "orbisk_appsec_reputation_profile_action" "web" {
  config_id             = 43253
  security_policy_id    = "ab12_67890"
  reputation_profile_id = 2001
  action                = "alert"
}
