# A change of the rules edits the latest version, or makes a new one once that version has been activated.
resource "orbisk_property_include" "caching" {
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  product_id  = "prd_Sitecast"
  name        = "shared-caching"
  type        = "COMMON_SETTINGS"
  rule_format = "v2024-01-09"

  rules = jsonencode({
    rules = {
      name      = "default"
      behaviors = [{ name = "caching", options = { behavior = "MAX_AGE", ttl = "1d" } }]
    }
  })
}
