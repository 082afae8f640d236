# Requests for /old/ with a "legacy" cookie go to another origin, with a new path and the incoming query string.
data "orbisk_flexrules_zuvessa_match_rule" "legacy" {
  match_rules {
    name = "legacy shop"
    matches {
      match_type  = "path"
      match_value = "/old/*"
    }
    matches {
      match_type = "cookie"
      object_match_value {
        type = "object"
        name = "legacy"
        options {
          value = ["yes"]
        }
      }
    }
    forward_settings {
      origin_id                 = "legacy_origin"
      path_and_qs               = "/shop/"
      use_incoming_query_string = true
    }
  }
}

resource "orbisk_flexrules_policy" "legacy" {
  name          = "legacy_shop"
  flexrule_code = "ZV"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_zuvessa_match_rule.legacy.json
}
