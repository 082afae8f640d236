# The document of configuration 42's editable version, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_custom_code" "it" {
  config_id   = 42
  custom_code = file("${path.module}/custom_code.json")
}
