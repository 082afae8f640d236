# The configuration.
terraform import orbisk_crawlgate_challenge_injection_rules.it 42
