# Which prefetch requests are inspected. A destroy turns all three off.
resource "orbisk_appsec_advanced_settings_prefetch" "all" {
  config_id            = 43253
  enable_app_layer     = true
  all_extensions       = false
  extensions           = ["cgi", "jsp", "php"]
  enable_rate_controls = false
}
