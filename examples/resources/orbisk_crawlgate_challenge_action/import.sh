# The configuration and the ID that the platform gave the object.
terraform import orbisk_crawlgate_challenge_action.it 42:3001
