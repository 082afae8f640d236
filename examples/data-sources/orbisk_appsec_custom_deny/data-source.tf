data "orbisk_appsec_custom_deny" "all" {
  config_id = 43253
}

output "output_text" {
  value = data.orbisk_appsec_custom_deny.all.output_text
}
