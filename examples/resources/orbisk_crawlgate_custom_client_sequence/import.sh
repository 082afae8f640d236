# The configuration.
terraform import orbisk_crawlgate_custom_client_sequence.it 42
