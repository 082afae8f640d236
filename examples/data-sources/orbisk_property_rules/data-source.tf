data "orbisk_property_rules" "www" {
  property_id = "prp_123456"
  rule_format = "v2024-01-09"
}

output "rules" {
  value = data.orbisk_property_rules.www.rules
}
