# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_transactional_endpoint" "it" {
  config_id              = 42
  security_policy_id     = "ab12_1"
  operation_id           = "op-login"
  transactional_endpoint = file("${path.module}/transactional_endpoint.json")
}
