# Each apply waits until the domain's change has reached the platform's servers, unless wait_on_complete is false.
resource "orbisk_loadsteer_datacenter" "east" {
  domain    = "shop.example"
  nickname  = "east"
  city      = "Boston"
  continent = "NA"
  country   = "US"
  latitude  = 42.36
  longitude = -71.06

  default_load_object {
    load_object      = "/load"
    load_object_port = 80
    load_servers     = ["load1.shop.example", "load2.shop.example"]
  }
}
