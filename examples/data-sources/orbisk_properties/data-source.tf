data "orbisk_properties" "web" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
}

output "not_in_production" {
  value = [for p in data.orbisk_properties.web.properties : p.property_name if p.production_version == 0]
}
