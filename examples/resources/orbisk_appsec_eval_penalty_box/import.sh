# Configuration and policy.
terraform import orbisk_appsec_eval_penalty_box.web 43253:ab12_67890
