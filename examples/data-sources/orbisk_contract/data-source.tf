# The group must have exactly one contract.
data "orbisk_contract" "web" {
  group_name = "Web"
}

output "contract_id" {
  value = data.orbisk_contract.web.id
}
