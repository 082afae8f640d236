# Creating a namespace first makes sure that the account's store is initialised. Only the retention changes in place;
# destroying the resource only forgets the namespace, which stays in the store with its items.
resource "orbisk_keystash" "profiles" {
  namespace_name       = "profiles"
  network              = "staging"
  group_id             = 12345
  retention_in_seconds = 86400
}
