# The ID is the namespace's name, the network and the group's name, joined by colons.
terraform import orbisk_keystash_group_items.greetings settings:staging:greetings
