# A policy created with the platform's default protections. It cannot be destroyed while the latest version is active.
resource "orbisk_appsec_security_policy_default_protections" "api" {
  config_id              = 43253
  security_policy_name   = "API policy"
  security_policy_prefix = "api1"
}
