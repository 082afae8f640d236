# The ID is the list's unique ID. The state then holds no `network_list_id`, `name` or `description`: the next plan
# writes them from the configuration.
terraform import orbisk_networklist_description.blocked 12345_BLOCKED
