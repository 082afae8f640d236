# The import ID is the policy ID and the network: "staging" or "prod" for a legacy policy, any form of the network's
# name for a shared one.
terraform import orbisk_flexrules_policy_activation.redirects 123456:staging
