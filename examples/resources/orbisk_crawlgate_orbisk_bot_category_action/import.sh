# The configuration, the security policy and the category.
terraform import orbisk_crawlgate_orbisk_bot_category_action.it 42:ab12_1:cat-search
