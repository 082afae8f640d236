data "orbisk_appsec_selectable_hostnames" "example" {
  config_id         = 43253
  active_in_staging = true
}

output "hostnames" {
  value = data.orbisk_appsec_selectable_hostnames.example.hostnames
}
