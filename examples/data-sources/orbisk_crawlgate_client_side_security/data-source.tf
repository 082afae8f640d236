data "orbisk_crawlgate_client_side_security" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_client_side_security.example.json
}
