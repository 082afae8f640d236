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
    cname_to               = orbisk_edge_hostname.www.edge_hostname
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

# A hostname points to an edge hostname of the property's contract and group.
resource "orbisk_edge_hostname" "www" {
  edge_hostname = "www.example.com.edge.orbisk.example"
  contract_id   = "ctr_1-ABC"
  group_id      = "grp_12345"
  product_id    = "prd_Sitecast"
  ip_behavior   = "IPV6_COMPLIANCE"
}
