# The configuration.
terraform import orbisk_crawlgate_challenge_interception_rules.it 42
