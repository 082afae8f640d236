data "orbisk_property_includes" "usable" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_10"
  type        = "COMMON_SETTINGS"

  parent_property {
    id      = "prp_100"
    version = 3
  }
}

output "names" {
  value = data.orbisk_property_includes.usable.includes[*].name
}
