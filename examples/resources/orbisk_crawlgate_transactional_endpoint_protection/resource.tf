# The document of configuration 42's editable version, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_transactional_endpoint_protection" "it" {
  config_id                         = 42
  transactional_endpoint_protection = file("${path.module}/transactional_endpoint_protection.json")
}
