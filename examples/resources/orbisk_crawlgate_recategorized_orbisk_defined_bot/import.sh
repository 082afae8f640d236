# The configuration and the bot.
terraform import orbisk_crawlgate_recategorized_orbisk_defined_bot.it 42:bot-feedfetcher
