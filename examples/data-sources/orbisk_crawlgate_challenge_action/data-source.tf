data "orbisk_crawlgate_challenge_action" "example" {
  config_id = 42
  action_id = "act-1"
}

output "json" {
  value = data.orbisk_crawlgate_challenge_action.example.json
}
