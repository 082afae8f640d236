data "orbisk_crawlgate_custom_bot_category" "example" {
  config_id   = 42
  category_id = "cat-partners"
}

output "json" {
  value = data.orbisk_crawlgate_custom_bot_category.example.json
}
