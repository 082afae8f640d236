data "orbisk_crawlgate_bot_analytics_cookie" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_bot_analytics_cookie.example.json
}
