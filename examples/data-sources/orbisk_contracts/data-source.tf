data "orbisk_contracts" "all" {}

output "contract_ids" {
  value = data.orbisk_contracts.all.contracts[*].contract_id
}
