data "orbisk_appsec_advanced_settings_pii_learning" "all" {
  config_id = 43253
}

output "output_text" {
  value = data.orbisk_appsec_advanced_settings_pii_learning.all.output_text
}
