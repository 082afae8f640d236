data "orbisk_crawlgate_transactional_endpoint_protection" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_transactional_endpoint_protection.example.json
}
