data "orbisk_property_rules" "www" {
  property_id = "prp_12345"
  version     = 3 # Whatever its description says, a version may be given. Without it, the latest.
  rule_format = "v2024-01-09"
}

output "rules" {
  value = data.orbisk_property_rules.www.rules
}
