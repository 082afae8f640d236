data "orbisk_appsec_custom_rules" "all" {
  config_id = 43253
}

output "json" {
  value = data.orbisk_appsec_custom_rules.all.json
}
