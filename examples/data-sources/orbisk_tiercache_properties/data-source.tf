# The contract IDs are sent as written: give them without "ctr_", or they match nothing.
data "orbisk_tiercache_properties" "unused" {
  contract_ids = ["C-1"]
  unused       = true
}

output "property_ids" {
  value = data.orbisk_tiercache_properties.unused.properties[*].property_id
}
