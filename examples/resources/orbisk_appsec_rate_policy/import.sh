# Configuration and rate policy.
terraform import orbisk_appsec_rate_policy.burst 43253:1002
