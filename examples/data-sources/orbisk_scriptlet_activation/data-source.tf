# The version live on the network; version and activation_id stay empty when none is.
data "orbisk_scriptlet_activation" "production" {
  scriptlet_id = 42
  network      = "PRODUCTION"
}
