data "orbisk_crawlgate_transactional_endpoint" "example" {
  config_id          = 42
  security_policy_id = "ab12_1"
}

output "json" {
  value = data.orbisk_crawlgate_transactional_endpoint.example.json
}
