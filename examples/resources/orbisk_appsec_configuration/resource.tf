# The hostnames are those of the latest version; a change to them goes to that version, or to a new one when the
# latest is active. A configuration that has ever been active cannot be deleted.
resource "orbisk_appsec_configuration" "site" {
  name        = "site"
  description = "Protection of the public site"
  contract_id = "1-ABC"
  group_id    = 12345
  host_names  = ["www.example.com", "api.example.com"]
}

# A copy of version 3 of another configuration, with its own hostnames. It is made after the first, so that in the
# sandbox each gets the number that the import section shows.
resource "orbisk_appsec_configuration" "copy" {
  name                  = "site copy"
  description           = "Trial of new rules"
  contract_id           = "1-ABC"
  group_id              = 12345
  host_names            = ["test.example.com"]
  create_from_config_id = 43253
  create_from_version   = 3
  depends_on            = [orbisk_appsec_configuration.site]
}
