# The enrollment's number and its contract, with or without "ctr_".
terraform import orbisk_certdesk_dv_enrollment.www 10004,ctr_1-ABC
