# Gives a policy made elsewhere a new name. A destroy leaves the policy with the name last given.
resource "orbisk_appsec_security_policy_rename" "site" {
  config_id            = 43253
  security_policy_id   = "ab12_67890"
  security_policy_name = "Public site"
}
