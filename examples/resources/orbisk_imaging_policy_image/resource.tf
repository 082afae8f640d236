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

resource "orbisk_imaging_policy_image" "banner" {
  policy_id              = "banner"
  policyset_id           = "ps-1"
  contract_id            = "ctr_1-ABC"
  activate_on_production = false
  json                   = data.orbisk_imaging_policy_image.banner.json
}
