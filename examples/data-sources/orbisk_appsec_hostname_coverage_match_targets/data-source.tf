data "orbisk_appsec_hostname_coverage_match_targets" "example" {
  config_id = 43253
  hostname  = "www.example.com"
}

output "targets" {
  value = data.orbisk_appsec_hostname_coverage_match_targets.example.output_text
}
