# Requests from two countries are let through; every other request is denied.
data "orbisk_flexrules_ynfold_match_rule" "countries" {
  match_rules {
    name = "allowed countries"
    matches {
      match_type = "countrycode"
      check_ips  = "CONNECTING_IP"
      object_match_value {
        type  = "simple"
        value = ["NL", "BE"]
      }
    }
    allow_deny = "allow"
  }
  match_rules {
    name           = "everyone else"
    matches_always = true
    allow_deny     = "deny"
  }
}

resource "orbisk_flexrules_policy" "countries" {
  name          = "countries"
  flexrule_code = "KS"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_ynfold_match_rule.countries.json
}
