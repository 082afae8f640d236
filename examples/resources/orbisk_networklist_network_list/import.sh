# The ID is the list's unique ID. The import stores every entry in upper case and the mode "REPLACE".
terraform import orbisk_networklist_network_list.blocked 12345_BLOCKED
