data "orbisk_crawlgate_serve_alternate_action" "example" {
  config_id = 42
}

output "json" {
  value = data.orbisk_crawlgate_serve_alternate_action.example.json
}
