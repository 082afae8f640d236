# Configuration and custom rule.
terraform import orbisk_appsec_custom_rule.admin 43253:42
