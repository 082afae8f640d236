data "orbisk_property_include_activation" "staging" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  include_id  = "inc_200"
  network     = "STAGING"
}

output "staging_version" {
  value = data.orbisk_property_include_activation.staging.version
}
