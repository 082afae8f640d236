# Everything in the domain, from one request.
data "orbisk_loadsteer_domain" "shop" {
  name = "shop.example"
}

output "datacenters" {
  value = [for datacenter in data.orbisk_loadsteer_domain.shop.datacenters : datacenter.nickname]
}
