# A bot of the platform's catalogue, placed in one of configuration 42's custom bot categories.
resource "orbisk_crawlgate_recategorized_orbisk_defined_bot" "it" {
  config_id   = 42
  bot_id      = "bot-feedfetcher"
  category_id = "cat-partners"
}
