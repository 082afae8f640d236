data "orbisk_appsec_failover_hostnames" "example" {
  config_id = 12345
}

output "hostnames" {
  value = data.orbisk_appsec_failover_hostnames.example.hostnames
}
