# The ID is the namespace's name and the network, joined by a colon.
terraform import orbisk_keystash.profiles profiles:staging
