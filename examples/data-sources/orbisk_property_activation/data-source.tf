data "orbisk_property_activation" "production" {
  property_id = "prp_12345"
  network     = "PRODUCTION"
}

output "version" {
  value = data.orbisk_property_activation.production.version
}
