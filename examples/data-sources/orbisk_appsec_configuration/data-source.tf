data "orbisk_appsec_configuration" "example" {
  name = "site"
}

output "latest_version" {
  value = data.orbisk_appsec_configuration.example.latest_version
}
