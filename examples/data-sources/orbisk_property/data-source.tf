data "orbisk_property" "shop" {
  name    = "shop.example.com"
  version = 3 # Without it, the latest.
}

output "default_rule" {
  value = jsondecode(data.orbisk_property.shop.rules).rules
}
