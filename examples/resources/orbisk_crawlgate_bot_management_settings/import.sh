# The configuration and the security policy.
terraform import orbisk_crawlgate_bot_management_settings.it 42:ab12_1
