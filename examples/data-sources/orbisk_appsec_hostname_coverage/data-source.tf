data "orbisk_appsec_hostname_coverage" "example" {}

output "coverage" {
  value = data.orbisk_appsec_hostname_coverage.example.output_text
}
