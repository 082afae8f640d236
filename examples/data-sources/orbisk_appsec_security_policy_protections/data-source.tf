data "orbisk_appsec_security_policy_protections" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "waf_enabled" {
  value = data.orbisk_appsec_security_policy_protections.web.apply_application_layer_controls
}
