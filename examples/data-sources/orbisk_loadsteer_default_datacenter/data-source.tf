# Reading it makes the datacenter where the domain lacks it: 5400 for maps (the default), 5401 and 5402 for the
# IPv4 and IPv6 datacenters of the IP-version selector.
data "orbisk_loadsteer_default_datacenter" "ipv4" {
  domain     = "shop.example"
  datacenter = 5401
}
