data "orbisk_appsec_match_targets" "example" {
  config_id = 12345
}

output "targets" {
  value = data.orbisk_appsec_match_targets.example.output_text
}
