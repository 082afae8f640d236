data "orbisk_crawlgate_orbisk_defined_bot" "example" {
  bot_name = "Feed Fetcher"
}

output "json" {
  value = data.orbisk_crawlgate_orbisk_defined_bot.example.json
}
