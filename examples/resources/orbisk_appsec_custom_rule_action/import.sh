# Configuration, policy and custom rule.
terraform import orbisk_appsec_custom_rule_action.admin 43253:ab12_67890:661699
