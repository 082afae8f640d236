# The contract, the group and the include, with or without their prefixes.
terraform import orbisk_property_include.caching ctr_1-ABC:grp_12345:inc_1
