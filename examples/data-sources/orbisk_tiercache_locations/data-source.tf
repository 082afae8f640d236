data "orbisk_tiercache_locations" "all" {}

output "location_names" {
  value = data.orbisk_tiercache_locations.all.locations[*].location_name
}
