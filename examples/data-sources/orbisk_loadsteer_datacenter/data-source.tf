data "orbisk_loadsteer_datacenter" "east" {
  domain        = "shop.example"
  datacenter_id = 3131
}
