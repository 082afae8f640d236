# The request body inspection limit of one policy; without security_policy_id, of the whole configuration. A destroy
# puts back the default at the same level.
resource "orbisk_appsec_advanced_settings_request_body" "web" {
  config_id                     = 43253
  security_policy_id            = "ab12_67890"
  request_body_inspection_limit = "16"
}
