data "orbisk_crawlgate_custom_bot_category_sequence" "example" {
  config_id = 42
}

output "category_ids" {
  value = data.orbisk_crawlgate_custom_bot_category_sequence.example.category_ids
}
