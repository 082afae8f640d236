# The ID is property[,contract,group].
terraform import orbisk_property_bootstrap.www prp_12345,ctr_1-ABC,grp_12345
