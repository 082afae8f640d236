# The object in configuration 42, kept beside this file; its members are the platform's, which gives its ID.
resource "orbisk_crawlgate_custom_bot_category" "it" {
  config_id           = 42
  custom_bot_category = file("${path.module}/custom_bot_category.json")
}
