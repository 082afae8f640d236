# During the launch hour everyone is sent to the waiting room.
data "orbisk_flexrules_tarnwick_match_rule" "launch" {
  match_rules {
    name  = "launch"
    start = 1767225600
    end   = 1767229200
    matches {
      match_type  = "hostname"
      match_value = "shop.example.com"
    }
    pass_through_percent = -1
  }
}

resource "orbisk_flexrules_policy" "launch" {
  name          = "launch"
  flexrule_code = "TW"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_tarnwick_match_rule.launch.json
}
