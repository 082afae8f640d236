# Configuration and policy.
terraform import orbisk_appsec_reputation_profile_analysis.web 43253:ab12_67890
