# Clients of two countries go to one datacenter, all others to the domain's default datacenter for maps.
resource "orbisk_loadsteer_geomap" "map" {
  domain             = "shop.example"
  name               = "map"
  default_datacenter = [{ datacenter_id = 5400, nickname = "default" }]

  assignment {
    datacenter_id = 3131
    nickname      = "east"
    countries     = ["DE", "FR"]
  }
}
