data "orbisk_crawlgate_bot_detection_action" "example" {
  config_id          = 42
  security_policy_id = "ab12_1"
  detection_id       = "det-headless"
}

output "json" {
  value = data.orbisk_crawlgate_bot_detection_action.example.json
}
