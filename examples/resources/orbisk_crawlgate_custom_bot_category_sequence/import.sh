# The configuration.
terraform import orbisk_crawlgate_custom_bot_category_sequence.it 42
