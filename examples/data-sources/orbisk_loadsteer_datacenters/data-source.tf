data "orbisk_loadsteer_datacenters" "all" {
  domain = "shop.example"
}

output "nicknames" {
  value = data.orbisk_loadsteer_datacenters.all.datacenters[*].nickname
}
