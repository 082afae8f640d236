# Configuration, policy and rule.
terraform import orbisk_appsec_eval_rule.php 43253:ab12_67890:950002
