data "orbisk_appsec_contracts_groups" "example" {
  contractid = "1-ABC"
  groupid    = 12345
}

output "pairs" {
  value = data.orbisk_appsec_contracts_groups.example.output_text
}
