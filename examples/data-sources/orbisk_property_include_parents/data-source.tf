data "orbisk_property_include_parents" "caching" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  include_id  = "inc_200"
}

output "live_parents" {
  value = [for parent in data.orbisk_property_include_parents.caching.parents : parent.name if parent.is_include_used_in_production_version]
}
