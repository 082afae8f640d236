# An edge hostname of this name that the group already has is adopted. Destroying the resource only takes it out of the
# state. A name that ends in none of the edge domains gets the standard one: www.example.com.edge.orbisk.example.
resource "orbisk_edge_hostname" "www" {
  edge_hostname = "www.example.com"
  contract_id   = "ctr_1-ABC"
  group_id      = "grp_12345"
  product_id    = "prd_Sitecast"
  ip_behavior   = "IPV6_COMPLIANCE" # Or IPV4, or IPV6_PERFORMANCE.
}

# In the ENHANCED_TLS domain, an edge hostname needs the ID of a certificate enrollment. This one is made after the
# first, so that in the sandbox each gets the ID that the import section shows.
resource "orbisk_edge_hostname" "downloads" {
  edge_hostname       = "downloads.example.com.secure.orbisk.example"
  contract_id         = "ctr_1-ABC"
  group_id            = "grp_12345"
  product_id          = "prd_Filecast"
  ip_behavior         = "IPV4"
  certificate         = 4711
  status_update_email = ["ops@example.com"]
  use_cases           = jsonencode([{ useCase = "Download_Mode", option = "BACKGROUND", type = "GLOBAL" }])
  depends_on          = [orbisk_edge_hostname.www]
}
