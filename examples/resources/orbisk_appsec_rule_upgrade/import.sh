# Configuration and policy. The upgrade mode, `upgrade_mode`, is not read back: the next apply sends the upgrade
# again.
terraform import orbisk_appsec_rule_upgrade.web 43253:ab12_67890
