data "orbisk_crawlgate_bot_analytics_cookie_values" "example" {}

output "json" {
  value = data.orbisk_crawlgate_bot_analytics_cookie_values.example.json
}
