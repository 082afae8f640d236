# The document of security policy ab12_1 in configuration 42, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_bot_detection_action" "it" {
  config_id            = 42
  security_policy_id   = "ab12_1"
  detection_id         = "det-headless"
  bot_detection_action = file("${path.module}/bot_detection_action.json")
}
