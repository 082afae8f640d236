# The ID is the property's ID and the network.
terraform import orbisk_property_activation.staging prp_12345:STAGING
