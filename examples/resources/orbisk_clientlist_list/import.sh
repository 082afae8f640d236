# The ID is the list's ID; the import reads every item.
terraform import orbisk_clientlist_list.blocked 100_blocked
