data "orbisk_appsec_rate_policies" "all" {
  config_id = 43253
}

output "rate_policies" {
  value = data.orbisk_appsec_rate_policies.all.output_text
}
