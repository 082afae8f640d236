# Requests for images go to the origin that serves them.
data "orbisk_flexrules_odrelle_match_rule" "images" {
  match_rules {
    name = "images"
    matches {
      match_type = "extension"
      object_match_value {
        type  = "simple"
        value = ["png", "jpg"]
      }
    }
    forward_settings {
      origin_id = "image_origin"
    }
  }
}

resource "orbisk_flexrules_policy" "images" {
  name          = "images"
  flexrule_code = "OD"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_odrelle_match_rule.images.json
}
