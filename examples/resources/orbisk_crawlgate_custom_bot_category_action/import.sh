# The configuration, the security policy and the custom category.
terraform import orbisk_crawlgate_custom_bot_category_action.it 42:ab12_1:cat-partners
