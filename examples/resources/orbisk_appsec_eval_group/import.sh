# Configuration, policy and attack group.
terraform import orbisk_appsec_eval_group.xss 43253:ab12_67890:XSS
