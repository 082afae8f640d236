# The contract, the group, the include and the network.
terraform import orbisk_property_include_activation.production ctr_1-ABC:grp_10:inc_200:PRODUCTION
