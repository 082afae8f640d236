# How the policy's rules are upgraded. A destroy leaves the mode as it is.
resource "orbisk_appsec_waf_mode" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  mode               = "QVE_AUTO"
}
