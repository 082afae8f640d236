# The ID is property[,contract,group][,version]. A version is a number, "latest", "staging" or "production".
terraform import orbisk_property.www prp_1
terraform import orbisk_property.www prp_1,ctr_1-ABC,grp_12345,latest

# For a property that an orbisk_property_bootstrap owns, so that destroying this resource does not remove it:
terraform import orbisk_property.www prp_1,property-bootstrap
