# Clients of two autonomous systems go to one datacenter, all others to the domain's default datacenter for maps,
# which is made when the domain lacks it.
resource "orbisk_loadsteer_asmap" "map" {
  domain             = "shop.example"
  name               = "map"
  default_datacenter = [{ datacenter_id = 5400, nickname = "default" }]

  assignment {
    datacenter_id = 3131
    nickname      = "east"
    as_numbers    = [64500, 64501]
  }
}
