data "orbisk_keystash_groups" "settings" {
  namespace_name = "settings"
  network        = "staging"
}
