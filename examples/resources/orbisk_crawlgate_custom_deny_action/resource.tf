# The object in configuration 42, kept beside this file; its members are the platform's, which gives its ID.
resource "orbisk_crawlgate_custom_deny_action" "it" {
  config_id          = 42
  custom_deny_action = file("${path.module}/custom_deny_action.json")
}
