# Changes go into the latest version until that has been activated; the next change then creates a new one.
resource "orbisk_property" "www" {
  name        = "www.example.com"
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  product_id  = "prd_Sitecast"
  rule_format = "v2024-01-09"

  # New notes alone plan nothing: they are sent with the next change of hostnames, rules or rule format.
  version_notes = "Cache for a day"

  hostnames {
    cname_from             = "www.example.com"
    cname_to               = "www.example.com.secure.orbisk.example"
    cert_provisioning_type = "DEFAULT"
  }

  rules = jsonencode({
    rules = {
      name = "default"
      behaviors = [
        { name = "origin", options = { hostname = "origin.example.com" } },
        { name = "caching", options = { behavior = "MAX_AGE", ttl = "1d" } },
      ]
    }
  })
}
