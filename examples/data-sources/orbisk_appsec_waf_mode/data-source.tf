data "orbisk_appsec_waf_mode" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "mode" {
  value = data.orbisk_appsec_waf_mode.web.mode
}
