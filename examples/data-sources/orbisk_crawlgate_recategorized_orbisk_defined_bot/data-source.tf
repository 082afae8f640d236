data "orbisk_crawlgate_recategorized_orbisk_defined_bot" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_recategorized_orbisk_defined_bot.example.json
}
