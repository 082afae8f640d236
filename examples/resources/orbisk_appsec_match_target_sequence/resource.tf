# The order in which the website targets are matched. The type cannot change; a destroy leaves the order as it is.
resource "orbisk_appsec_match_target_sequence" "website" {
  config_id = 43253
  match_target_sequence = jsonencode({
    type = "website"
    targetSequence = [
      { sequence = 1, targetId = 2971336 },
      { sequence = 2, targetId = 2971337 },
    ]
  })
}
