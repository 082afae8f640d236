#!/usr/bin/env python3
"""A legacy policy whose 5,000 redirect rules come from a match-rule data source, planned unchanged: the data source
builds and checks its JSON anew on every plan, and the policy compares it with the version's rules."""
from measure import report, sandbox, workspace

CONFIG = """
data "orbisk_flexrules_quillmere_match_rule" "it" {
  dynamic "match_rules" {
    for_each = flatten([for i in range(5) : [for j in range(1000) : i * 1000 + j]])
    content {
      name         = "rule ${match_rules.value}"
      status_code  = 301
      redirect_url = "https://example.com/new/${match_rules.value}?a=1&b=2"
      matches {
        match_type     = "path"
        match_value    = "/old/${match_rules.value}"
        match_operator = "equals"
      }
      matches {
        match_type = "header"
        object_match_value {
          type = "object"
          name = "x-shop"
          options {
            value = ["a", "b"]
          }
        }
      }
    }
  }
}

resource "orbisk_flexrules_policy" "it" {
  name          = "bench"
  flexrule_code = "QM"
  group_id      = "grp_12"
  match_rules   = data.orbisk_flexrules_quillmere_match_rule.it.json
}
"""

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    report("5,000 match rules", here.unchanged_plan(), share=0.033, memory=89)  # A tenth over 3% and 81 MB.
