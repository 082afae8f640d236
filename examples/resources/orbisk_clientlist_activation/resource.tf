resource "orbisk_clientlist_list" "blocked" {
  name        = "blocked"
  type        = "IP"
  contract_id = "1-ABC"
  group_id    = 12345

  items {
    value = "192.0.2.1"
  }
}

# A new version activates the list again, and so does any status but "ACTIVE". Recipients and the ticket cannot
# change alone once the list is active. Destroying this resource leaves the list active.
resource "orbisk_clientlist_activation" "staging" {
  list_id                 = orbisk_clientlist_list.blocked.list_id
  version                 = orbisk_clientlist_list.blocked.version
  network                 = "STAGING"
  comments                = "Blocked addresses, as reviewed"
  notification_recipients = ["ops@example.com"]
}
