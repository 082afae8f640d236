# Puts the latest version of a configuration live on staging. Changing the version, the network or the addresses
# makes a new activation; a changed note alone waits for the next one. Destroying it deactivates that version.
resource "orbisk_appsec_activations" "staging" {
  config_id           = 43253
  version             = 3
  network             = "STAGING"
  note                = "New rules for the shop"
  notification_emails = ["security@example.com"]

  timeouts {
    default = "2h"
  }
}
