data "orbisk_crawlgate_orbisk_bot_category" "example" {
  category_name = "Search Engine Bots"
}

output "json" {
  value = data.orbisk_crawlgate_orbisk_bot_category.example.json
}
