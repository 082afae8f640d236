# The document of configuration 42's editable version, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_bot_analytics_cookie" "it" {
  config_id            = 42
  bot_analytics_cookie = file("${path.module}/bot_analytics_cookie.json")
}
