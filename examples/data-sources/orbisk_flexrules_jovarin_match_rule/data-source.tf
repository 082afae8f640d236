# Requests from two ranges of ports go to the origin of their rule.
data "orbisk_flexrules_jovarin_match_rule" "balance" {
  match_rules {
    name = "low ports"
    matches {
      match_type = "range"
      object_match_value {
        type  = "range"
        value = ["1", "1023"]
      }
    }
    forward_settings {
      origin_id = "origin_a"
    }
  }
}

resource "orbisk_flexrules_policy" "balance" {
  name          = "balance"
  flexrule_code = "JVN"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_jovarin_match_rule.balance.json
}
