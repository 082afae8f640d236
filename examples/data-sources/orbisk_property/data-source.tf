data "orbisk_property" "www" {
  name    = "www.example.com"
  version = 3 # Without it, the latest.
}

output "default_rule" {
  value = jsondecode(data.orbisk_property.www.rules).rules
}
