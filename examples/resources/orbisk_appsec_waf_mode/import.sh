# Configuration and policy.
terraform import orbisk_appsec_waf_mode.web 43253:ab12_67890
