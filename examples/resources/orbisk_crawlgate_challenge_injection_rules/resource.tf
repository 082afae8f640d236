# The document of configuration 42's editable version, kept beside this file; its members are the platform's.
resource "orbisk_crawlgate_challenge_injection_rules" "it" {
  config_id                 = 42
  challenge_injection_rules = file("${path.module}/challenge_injection_rules.json")
}
