# The document of configuration 42's editable version, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_client_side_security" "it" {
  config_id            = 42
  client_side_security = file("${path.module}/client_side_security.json")
}
