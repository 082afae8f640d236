data "orbisk_appsec_failover_hostnames" "example" {
  config_id = 43253
}

output "hostnames" {
  value = data.orbisk_appsec_failover_hostnames.example.hostnames
}
