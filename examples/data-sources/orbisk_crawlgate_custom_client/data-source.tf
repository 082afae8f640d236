data "orbisk_crawlgate_custom_client" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_custom_client.example.json
}
