# A custom deny action of the version that may be edited; policies name it as "deny_custom_" and its ID.
resource "orbisk_appsec_custom_deny" "page" {
  config_id = 43253
  custom_deny = jsonencode({
    name        = "deny page"
    description = "The page that a denied request gets"
    parameters = [
      { name = "response_status_code", value = "403" },
      { name = "prevent_browser_cache", value = "true" },
    ]
  })
}
