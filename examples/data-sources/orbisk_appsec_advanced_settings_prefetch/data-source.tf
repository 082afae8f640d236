data "orbisk_appsec_advanced_settings_prefetch" "all" {
  config_id = 43253
}

output "output_text" {
  value = data.orbisk_appsec_advanced_settings_prefetch.all.output_text
}
