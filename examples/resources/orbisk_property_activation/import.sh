# The ID is the property's ID and the network.
# A compliance record cannot be imported: add that block with the next change of `version`.
terraform import orbisk_property_activation.staging prp_12345:STAGING
