# The notes of the version that may be edited: a new one when the latest version is active. A destroy leaves them.
resource "orbisk_appsec_version_notes" "site" {
  config_id     = 43253
  version_notes = "March release: stricter rate limits"
}
