# The object in configuration 42, kept beside this file; its members are the platform's, which gives its ID.
resource "orbisk_crawlgate_challenge_action" "it" {
  config_id        = 42
  challenge_action = file("${path.module}/challenge_action.json")
}
