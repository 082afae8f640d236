# Configuration and policy.
terraform import orbisk_appsec_slow_post.web 43253:ab12_67890
