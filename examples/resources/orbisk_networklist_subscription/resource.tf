resource "orbisk_networklist_network_list" "blocked" {
  name        = "blocked"
  type        = "IP"
  description = "Addresses that may not reach the site"
  mode        = "REPLACE"
  list        = ["192.0.2.0/24"]
}

# A change subscribes the new recipients and keeps the old ones; destroying this resource unsubscribes those in state.
resource "orbisk_networklist_subscription" "ops" {
  recipients   = ["ops@example.com"]
  network_list = [orbisk_networklist_network_list.blocked.network_list_id]
}
