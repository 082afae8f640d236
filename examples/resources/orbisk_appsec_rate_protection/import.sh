# Configuration and policy.
terraform import orbisk_appsec_rate_protection.web 43253:ab12_67890
