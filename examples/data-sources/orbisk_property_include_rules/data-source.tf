data "orbisk_property_include_rules" "caching" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  include_id  = "inc_200"
  version     = 2
}

output "rules" {
  value = data.orbisk_property_include_rules.caching.rules
}
