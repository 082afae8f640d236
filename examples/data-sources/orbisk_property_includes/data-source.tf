data "orbisk_property_includes" "usable" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  type        = "COMMON_SETTINGS"

  parent_property {
    id      = "prp_12345"
    version = 3
  }
}

output "names" {
  value = data.orbisk_property_includes.usable.includes[*].name
}
