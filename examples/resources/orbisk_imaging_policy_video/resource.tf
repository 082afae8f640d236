data "orbisk_imaging_policy_video" "clip" {
  policy {
    output {
      perceptual_quality = "mediumHigh"
    }
  }
}

# The policy sends `contract_id` as written, while the policy set drops a leading "ctr_" from its own: written here
# without the prefix, it names the contract that holds the set.
resource "orbisk_imaging_policy_video" "clip" {
  policy_id              = "clip"
  policyset_id           = "ps-2"
  contract_id            = "1-ABC"
  activate_on_production = true
  json                   = data.orbisk_imaging_policy_video.clip.json
}
