# The configuration's number and the policy's ID. A destroy while the latest version is active leaves the policy.
terraform import orbisk_appsec_security_policy.site 43253:site_67890
