# Every SIEM definition of the account; with siem_definition_name, those of that name exactly.
data "orbisk_appsec_siem_definitions" "all" {}

output "json" {
  value = data.orbisk_appsec_siem_definitions.all.json
}
