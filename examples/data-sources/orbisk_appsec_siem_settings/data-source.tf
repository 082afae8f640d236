data "orbisk_appsec_siem_settings" "all" {
  config_id = 43253
}

output "output_text" {
  value = data.orbisk_appsec_siem_settings.all.output_text
}
