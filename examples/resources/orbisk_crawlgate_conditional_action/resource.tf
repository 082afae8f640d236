# The object in configuration 42, kept beside this file; its members are the platform's, which gives its ID.
resource "orbisk_crawlgate_conditional_action" "it" {
  config_id          = 42
  conditional_action = file("${path.module}/conditional_action.json")
}
