data "orbisk_appsec_vantel_selected_hostnames" "example" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "protected_hosts" {
  value = data.orbisk_appsec_vantel_selected_hostnames.example.protected_hosts
}
