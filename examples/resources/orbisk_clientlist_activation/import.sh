# The ID is the list's ID and the network, joined by a colon. An activation still pending is waited for.
terraform import orbisk_clientlist_activation.staging 100_blocked:STAGING
