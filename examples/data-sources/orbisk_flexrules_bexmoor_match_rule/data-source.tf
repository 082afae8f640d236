# Half of the requests for the sale pass through to the origin; the rest wait.
data "orbisk_flexrules_bexmoor_match_rule" "sale" {
  match_rules {
    name = "sale"
    matches {
      match_type  = "path"
      match_value = "/sale/*"
    }
    pass_through_percent = 50
  }
}

resource "orbisk_flexrules_policy" "sale" {
  name          = "sale"
  flexrule_code = "BX"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_bexmoor_match_rule.sale.json
}
