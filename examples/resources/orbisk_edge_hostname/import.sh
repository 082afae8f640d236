# The ID is the edge hostname's, the contract's and the group's. `product_id`, `certificate` and `status_update_email`
# are not imported: the next apply takes them from the configuration. Its plan shows an update of `product_id` and a
# replacement for `certificate`, but the same edge hostname is adopted again and nothing changes on the platform.
terraform import orbisk_edge_hostname.www ehn_1,ctr_1-ABC,grp_12345
