# The configuration's number and the policy's ID. A destroy while the latest version is active leaves the policy.
# The state holds no `create_from_security_policy_id`: the next plan adds it from the configuration, and its apply sends
# no update.
terraform import orbisk_appsec_security_policy.site 43253:site_67967
