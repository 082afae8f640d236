# Configuration and policy.
terraform import orbisk_appsec_reputation_protection.web 43253:ab12_67890
