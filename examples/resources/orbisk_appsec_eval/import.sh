# Configuration and policy. The operation, `eval_operation`, is not read back: the next apply sends the configured
# one.
terraform import orbisk_appsec_eval.web 43253:ab12_67890
