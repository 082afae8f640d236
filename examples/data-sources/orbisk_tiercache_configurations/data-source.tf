data "orbisk_tiercache_configurations" "all" {}

output "active_configurations" {
  value = [for c in data.orbisk_tiercache_configurations.all.configurations : c.config_name if c.status == "ACTIVE"]
}
