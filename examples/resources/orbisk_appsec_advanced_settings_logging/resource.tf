# HTTP header logging of the whole configuration; give security_policy_id to override it for one policy. A destroy
# turns logging and sampling off at the same level.
resource "orbisk_appsec_advanced_settings_logging" "all" {
  config_id = 43253
  logging = jsonencode({
    allowSampling   = true
    cookies         = { type = "all" }
    customHeaders   = { type = "all" }
    standardHeaders = { type = "only", values = ["Accept", "Referer"] }
  })
}
