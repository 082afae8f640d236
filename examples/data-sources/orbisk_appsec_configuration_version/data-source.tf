data "orbisk_appsec_configuration_version" "example" {
  config_id = 43253
  version   = 3
}

output "staging_status" {
  value = data.orbisk_appsec_configuration_version.example.staging_status
}
