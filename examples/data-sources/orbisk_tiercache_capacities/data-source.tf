data "orbisk_tiercache_capacities" "contract" {
  contract_ids = ["ctr_C-1"]
}

output "free_capacity" {
  value = [
    for c in data.orbisk_tiercache_capacities.contract.capacities :
    "${c.location_name}: ${c.unassigned.value} ${c.unassigned.unit}"
  ]
}
