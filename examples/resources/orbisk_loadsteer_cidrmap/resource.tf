# Clients of one address block go to one datacenter, all others to the domain's default datacenter for maps.
resource "orbisk_loadsteer_cidrmap" "map" {
  domain = "shop.example"
  name   = "map"

  default_datacenter {
    datacenter_id = 5400
    nickname      = "default"
  }

  assignment {
    datacenter_id = 3131
    nickname      = "east"
    blocks        = ["192.0.2.0/24"]
  }
}
