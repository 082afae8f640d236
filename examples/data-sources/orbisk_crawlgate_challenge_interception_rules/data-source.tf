data "orbisk_crawlgate_challenge_interception_rules" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_challenge_interception_rules.example.json
}
