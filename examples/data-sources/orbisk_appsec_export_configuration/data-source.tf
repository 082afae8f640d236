data "orbisk_appsec_export_configuration" "example" {
  config_id = 43253
  version   = 3
  search    = ["securityPolicies", "SecurityPolicy.tf", "MatchTarget.tf"]
}

output "blocks" {
  value = data.orbisk_appsec_export_configuration.example.output_text
}
