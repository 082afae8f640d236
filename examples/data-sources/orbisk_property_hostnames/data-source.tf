data "orbisk_property_hostnames" "www" {
  property_id = "prp_12345"
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
}

output "cnames" {
  value = { for h in data.orbisk_property_hostnames.www.hostnames : h.cname_from => h.cname_to }
}
