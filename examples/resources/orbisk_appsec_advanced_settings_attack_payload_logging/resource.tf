# Attack payload logging for one policy; without security_policy_id, for the whole configuration. A destroy logs
# attack payloads again.
resource "orbisk_appsec_advanced_settings_attack_payload_logging" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  attack_payload_logging = jsonencode({
    enabled      = true
    requestBody  = { type = "NONE" }
    responseBody = { type = "ATTACK_PAYLOAD" }
  })
}
