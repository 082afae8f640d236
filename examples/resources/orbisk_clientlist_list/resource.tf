# Items are matched by value: an update appends, updates and deletes against the items that the list holds then, so
# items added elsewhere are deleted. The version changes when items come or go, or an expiration date changes.
resource "orbisk_clientlist_list" "blocked" {
  name        = "blocked"
  type        = "IP"
  notes       = "Addresses that may not reach the site"
  tags        = ["security"]
  contract_id = "1-ABC"
  group_id    = 12345

  items {
    value       = "192.0.2.1"
    description = "scanner"
    tags        = ["reviewed"]
  }

  items {
    value           = "198.51.100.0/24"
    expiration_date = "2030-01-01T00:00:00.000+00:00"
  }
}
