# Configuration and policy.
terraform import orbisk_appsec_api_constraints_protection.web 43253:ab12_67890
