data "orbisk_property_rule_formats" "all" {}

output "rule_formats" {
  value = data.orbisk_property_rule_formats.all.rule_format
}
