# Configuration and policy.
terraform import orbisk_appsec_waf_protection.web 43253:ab12_67890
