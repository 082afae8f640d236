data "orbisk_crawlgate_bot_detection" "example" {
  detection_name = "Headless Browser"
}

output "json" {
  value = data.orbisk_crawlgate_bot_detection.example.json
}
