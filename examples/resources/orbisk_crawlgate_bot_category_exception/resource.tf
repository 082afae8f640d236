# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_bot_category_exception" "it" {
  config_id              = 42
  security_policy_id     = "ab12_1"
  bot_category_exception = file("${path.module}/bot_category_exception.json")
}
