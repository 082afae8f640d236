# Evasive path match for one policy; without security_policy_id, for the whole configuration. A destroy turns it off.
resource "orbisk_appsec_advanced_settings_evasive_path_match" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  enable_path_match  = true
}
