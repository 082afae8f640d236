data "orbisk_appsec_match_targets" "example" {
  config_id = 43253
}

output "targets" {
  value = data.orbisk_appsec_match_targets.example.output_text
}
