# The configuration.
terraform import orbisk_crawlgate_transactional_endpoint_protection.it 42
