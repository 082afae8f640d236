data "orbisk_crawlgate_orbisk_bot_category_action" "example" {
  config_id          = 42
  security_policy_id = "ab12_1"
}

output "json" {
  value = data.orbisk_crawlgate_orbisk_bot_category_action.example.json
}
