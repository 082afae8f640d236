data "orbisk_appsec_security_policy" "example" {
  config_id            = 43253
  security_policy_name = "site policy"
}

output "policy_id" {
  value = data.orbisk_appsec_security_policy.example.security_policy_id
}
