data "orbisk_appsec_contracts_groups" "example" {
  contractid = "C-1"
  groupid    = 7
}

output "pairs" {
  value = data.orbisk_appsec_contracts_groups.example.output_text
}
