# The configuration.
terraform import orbisk_crawlgate_custom_code.it 42
