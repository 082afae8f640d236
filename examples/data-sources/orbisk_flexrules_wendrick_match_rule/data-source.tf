# A tenth of the traffic goes to the new data center; the rule matches every request.
data "orbisk_flexrules_wendrick_match_rule" "trial" {
  match_rules {
    name           = "trial"
    matches_always = true
    forward_settings {
      origin_id = "new_dc"
      percent   = 10
    }
  }
}

resource "orbisk_flexrules_policy" "trial" {
  name          = "trial"
  flexrule_code = "HG"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_wendrick_match_rule.trial.json
}
