resource "orbisk_networklist_network_list" "blocked" {
  name        = "blocked"
  type        = "IP"
  description = "Addresses that may not reach the site"
  mode        = "REPLACE"
  list        = ["192.0.2.0/24"]
}

# Each new sync point of the list activates it again. Destroying this resource leaves the list active.
resource "orbisk_networklist_activations" "staging" {
  network_list_id     = orbisk_networklist_network_list.blocked.network_list_id
  sync_point          = orbisk_networklist_network_list.blocked.sync_point
  network             = "STAGING"
  notes               = "Blocked addresses, as reviewed"
  notification_emails = ["ops@example.com"]
}
