# In "REPLACE" the list holds exactly these entries. "APPEND" adds them to what the list holds, and tracks only them;
# "REMOVE" takes them out, and takes them out again if they come back. Entries are sent in lower case.
resource "orbisk_networklist_network_list" "blocked" {
  name        = "blocked"
  type        = "IP"
  description = "Addresses that may not reach the site"
  mode        = "REPLACE"
  list        = ["192.0.2.0/24", "2001:db8::/32"]
  contract_id = "1-ABC"
  group_id    = 12345
}
