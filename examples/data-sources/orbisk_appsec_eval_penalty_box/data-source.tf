data "orbisk_appsec_eval_penalty_box" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "enabled" {
  value = data.orbisk_appsec_eval_penalty_box.web.enabled
}
