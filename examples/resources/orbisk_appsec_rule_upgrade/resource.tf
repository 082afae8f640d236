# Upgrades the policy's rules to the latest rule set on every create and change. A destroy undoes nothing.
resource "orbisk_appsec_rule_upgrade" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  upgrade_mode       = "QVE_AUTO"
}
