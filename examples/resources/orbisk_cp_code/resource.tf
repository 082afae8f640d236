# A CP code of this name that the group already has is adopted. Only the name can be changed later, and destroying the
# resource only takes it out of the state.
resource "orbisk_cp_code" "www" {
  name        = "www.example.com"
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
  product_id  = "prd_Sitecast"

  # How long to wait for a rename to show.
  timeouts {
    update = "45m"
  }
}
