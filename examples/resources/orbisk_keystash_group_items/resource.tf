# Every item of the group: an item that the store holds and the configuration does not is deleted by the next apply.
# Each change is awaited until the store reads it back.
resource "orbisk_keystash_group_items" "greetings" {
  namespace_name = "settings"
  network        = "staging"
  group_name     = "greetings"

  items = {
    en = "Hello"
    fr = "Bonjour"
  }
}
