# The configuration.
terraform import orbisk_crawlgate_client_side_security.it 42
