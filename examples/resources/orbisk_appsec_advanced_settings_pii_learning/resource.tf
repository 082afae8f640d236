# PII learning for the whole configuration. A destroy turns it off.
resource "orbisk_appsec_advanced_settings_pii_learning" "all" {
  config_id           = 43253
  enable_pii_learning = true
}
