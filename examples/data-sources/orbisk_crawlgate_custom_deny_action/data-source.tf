data "orbisk_crawlgate_custom_deny_action" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_custom_deny_action.example.json
}
