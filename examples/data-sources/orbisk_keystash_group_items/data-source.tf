data "orbisk_keystash_group_items" "greetings" {
  namespace_name = "settings"
  network        = "staging"
  group_name     = "greetings"
}
