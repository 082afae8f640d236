# The ID is the list's unique ID. The next plan writes the name and description of the configuration.
terraform import orbisk_networklist_description.blocked 12345_BLOCKED
