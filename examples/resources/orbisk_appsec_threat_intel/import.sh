# Configuration and policy.
terraform import orbisk_appsec_threat_intel.web 43253:ab12_67890
