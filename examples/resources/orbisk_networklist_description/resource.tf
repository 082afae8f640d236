# The name and description are only written, never read back; destroying this resource leaves them as they are.
resource "orbisk_networklist_description" "blocked" {
  network_list_id = "12345_BLOCKED"
  name            = "blocked"
  description     = "Addresses that may not reach the site"
}
