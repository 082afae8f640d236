data "orbisk_crawlgate_custom_defined_bot" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_custom_defined_bot.example.json
}
