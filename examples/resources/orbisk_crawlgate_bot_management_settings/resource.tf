# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_bot_management_settings" "it" {
  config_id               = 42
  security_policy_id      = "ab12_1"
  bot_management_settings = file("${path.module}/bot_management_settings.json")
}
