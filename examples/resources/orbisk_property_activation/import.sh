# The ID is the property's ID and the network.
# A compliance record is not imported. One added to the configuration afterwards is stored without sending anything,
# and goes out with the next activation or deactivation. The plan that stores a `compliance_record` stores the
# time-outs too.
terraform import orbisk_property_activation.staging prp_12345:STAGING
