data "orbisk_crawlgate_custom_code" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_custom_code.example.json
}
