# The ID is property[,contract,group].
terraform import orbisk_property_bootstrap.www prp_1,ctr_1-ABC,grp_12345
