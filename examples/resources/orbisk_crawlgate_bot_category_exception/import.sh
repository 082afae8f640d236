# The configuration and the security policy.
terraform import orbisk_crawlgate_bot_category_exception.it 42:ab12_1
