# One map of a domain, with its default datacenter, its assignments and its links.
data "orbisk_loadsteer_asmap" "map" {
  domain   = "shop.example"
  map_name = "map"
}
