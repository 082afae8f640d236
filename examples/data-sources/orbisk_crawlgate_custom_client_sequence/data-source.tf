data "orbisk_crawlgate_custom_client_sequence" "example" {
  config_id = 42
}

output "custom_client_ids" {
  value = data.orbisk_crawlgate_custom_client_sequence.example.custom_client_ids
}
