# The ID is the CP code's, the contract's and the group's. Their prefixes may be left out.
terraform import orbisk_cp_code.www cpc_123456,ctr_1-ABC,grp_12345
