# The ID is the list's unique ID. The import stores every entry in upper case and the mode "REPLACE": where an entry
# holds letters, the next plan writes `list` again, in lower case, and `sync_point` with it.
terraform import orbisk_networklist_network_list.blocked 1000_BLOCKED
