# The enrollment's number and its contract, with or without "ctr_". An import sets `allow_duplicate_common_name` and
# `acknowledge_pre_verification_warnings` to false and `auto_approve_warnings` to none: the next plan takes them from
# the configuration, and its apply sends no update.
terraform import orbisk_certdesk_third_party_enrollment.www 10004,ctr_1-ABC
