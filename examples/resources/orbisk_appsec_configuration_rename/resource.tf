# Manages only the name and description of an existing configuration; removing it changes nothing.
resource "orbisk_appsec_configuration_rename" "site" {
  config_id   = 43253
  name        = "site (renamed)"
  description = "Protection of the public site and its API"
}
