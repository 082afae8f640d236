data "orbisk_appsec_slow_post" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "slow_post" {
  value = data.orbisk_appsec_slow_post.web.output_text
}
