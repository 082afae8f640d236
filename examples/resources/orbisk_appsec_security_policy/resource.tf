# The policy lives in the version that may be edited: a new one when the latest version is active. Its ID is the
# prefix, "_" and a number that the platform gives. The prefix, the source and default_settings count only at creation.
resource "orbisk_appsec_security_policy" "site" {
  config_id              = 43253
  security_policy_name   = "Site policy"
  security_policy_prefix = "site"
  default_settings       = true
}

# A copy of an existing policy of the same version.
resource "orbisk_appsec_security_policy" "trial" {
  config_id                      = 43253
  security_policy_name           = "Trial policy"
  security_policy_prefix         = "tria"
  create_from_security_policy_id = orbisk_appsec_security_policy.site.security_policy_id
}
