data "orbisk_crawlgate_challenge_injection_rules" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_challenge_injection_rules.example.json
}
