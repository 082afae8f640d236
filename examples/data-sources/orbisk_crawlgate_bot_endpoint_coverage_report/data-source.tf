data "orbisk_crawlgate_bot_endpoint_coverage_report" "example" {
  config_id    = 42
  operation_id = "op-login"
}

output "json" {
  value = data.orbisk_crawlgate_bot_endpoint_coverage_report.example.json
}
