data "orbisk_properties_search" "www" {
  key   = "hostname"
  value = "www.example.com"
}

output "served_by" {
  value = [for p in data.orbisk_properties_search.www.properties : p.property_name if p.production_status == "ACTIVE"]
}
