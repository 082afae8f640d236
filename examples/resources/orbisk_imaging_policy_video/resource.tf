data "orbisk_imaging_policy_video" "clip" {
  policy {
    output {
      perceptual_quality = "mediumHigh"
    }
  }
}

resource "orbisk_imaging_policy_video" "clip" {
  policy_id              = "clip"
  policyset_id           = "ps-2"
  contract_id            = "ctr_1-ABC"
  activate_on_production = true
  json                   = data.orbisk_imaging_policy_video.clip.json
}
