data "orbisk_crawlgate_bot_category_exception" "example" {
  config_id          = 42
  security_policy_id = "ab12_1"
}

output "json" {
  value = data.orbisk_crawlgate_bot_category_exception.example.json
}
