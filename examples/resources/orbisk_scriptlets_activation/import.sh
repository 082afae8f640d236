# The ID is the script's ID and the network, joined by a colon. The version live there is read back.
terraform import orbisk_scriptlets_activation.staging 43:STAGING
