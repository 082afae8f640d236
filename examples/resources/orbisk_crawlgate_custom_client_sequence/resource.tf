# The order in which configuration 42 weighs its custom clients.
resource "orbisk_crawlgate_custom_client_sequence" "it" {
  config_id         = 42
  custom_client_ids = ["client-app", "client-partner"]
}
