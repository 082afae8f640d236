data "orbisk_crawlgate_response_action" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_response_action.example.json
}
