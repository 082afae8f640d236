data "orbisk_tiercache_location" "east" {
  location_name = "US East"
  traffic_type  = "LIVE_VOD"
}

output "traffic_type_id" {
  value = data.orbisk_tiercache_location.east.traffic_type_id
}
