# The order in which configuration 42 weighs its custom bot categories.
resource "orbisk_crawlgate_custom_bot_category_sequence" "it" {
  config_id    = 42
  category_ids = ["cat-partners", "cat-monitors"]
}
