# Configuration, policy and rate policy.
terraform import orbisk_appsec_rate_policy_action.web 43253:ab12_67890:1001
