# The configuration.
terraform import orbisk_crawlgate_bot_analytics_cookie.it 42
