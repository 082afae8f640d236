# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_custom_bot_category_action" "it" {
  config_id                  = 42
  security_policy_id         = "ab12_1"
  category_id                = "cat-partners"
  custom_bot_category_action = file("${path.module}/custom_bot_category_action.json")
}
