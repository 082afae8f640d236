# The ID is the configuration's number, the version and the network, STAGING or PRODUCTION in capitals. The latest
# activation of that version on that network is imported.
terraform import orbisk_appsec_activations.staging 43253:3:STAGING
