# The object in configuration 42, kept beside this file; its members are the platform's, which gives its ID.
resource "orbisk_crawlgate_serve_alternate_action" "it" {
  config_id              = 42
  serve_alternate_action = file("${path.module}/serve_alternate_action.json")
}
