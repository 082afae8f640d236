data "orbisk_loadsteer_domains" "all" {}

output "pending" {
  value = [for domain in data.orbisk_loadsteer_domains.all.domains : domain.name if domain.activation_state == "PENDING"]
}
