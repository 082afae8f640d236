# Creates an empty property, so that its ID is known before its rules and hostnames are.
resource "orbisk_property_bootstrap" "www" {
  name        = "www.example.com"
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  product_id  = "prd_Sitecast"
}

# With property_id, this resource fills version 1 and leaves the removal to the resource above.
resource "orbisk_property" "www" {
  property_id = orbisk_property_bootstrap.www.id
  name        = orbisk_property_bootstrap.www.name
  contract_id = orbisk_property_bootstrap.www.contract_id
  group_id    = orbisk_property_bootstrap.www.group_id
  product_id  = orbisk_property_bootstrap.www.product_id
  rules       = jsonencode({ rules = { name = "default" } })
}
