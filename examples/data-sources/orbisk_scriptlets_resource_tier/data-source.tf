data "orbisk_scriptlets_resource_tier" "dynamic" {
  contract_id        = "ctr_1-ABC"
  resource_tier_name = "Dynamic Compute"
}
