data "orbisk_property_include" "caching" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  include_id  = "inc_200"
}

output "latest_version" {
  value = data.orbisk_property_include.caching.latest_version
}
