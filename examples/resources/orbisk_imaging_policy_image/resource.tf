data "orbisk_imaging_policy_image" "banner" {
  policy {
    transformations {
      resize {
        width  = "800"
        height = "600"
        aspect = "fit"
      }
    }
  }
}

# The policy sends `contract_id` as written, while the policy set drops a leading "ctr_" from its own: written here
# without the prefix, it names the contract that holds the set.
resource "orbisk_imaging_policy_image" "banner" {
  policy_id              = "banner"
  policyset_id           = "ps-1"
  contract_id            = "1-ABC"
  activate_on_production = false
  json                   = data.orbisk_imaging_policy_image.banner.json
}
