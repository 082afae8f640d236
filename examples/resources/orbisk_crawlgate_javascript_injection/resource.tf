# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_javascript_injection" "it" {
  config_id            = 42
  security_policy_id   = "ab12_1"
  javascript_injection = file("${path.module}/javascript_injection.json")
}
