data "orbisk_appsec_hostname_coverage_overlapping" "example" {
  config_id = 43253
  hostname  = "www.example.com"
}

output "overlaps" {
  value = data.orbisk_appsec_hostname_coverage_overlapping.example.output_text
}
