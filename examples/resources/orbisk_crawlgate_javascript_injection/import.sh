# The configuration and the security policy.
terraform import orbisk_crawlgate_javascript_injection.it 42:ab12_1
