# The ID is the edge hostname's, the contract's and the group's. The product and the certificate are not imported: the
# next apply takes them from the configuration, and changes nothing on the platform.
terraform import orbisk_edge_hostname.www ehn_123456,ctr_1-ABC,grp_12345
