# The configuration's number and the policy's ID.
terraform import orbisk_appsec_security_policy_default_protections.api 43253:api1_67967
