data "orbisk_appsec_penalty_box" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "penalty_box_action" {
  value = data.orbisk_appsec_penalty_box.web.action
}
