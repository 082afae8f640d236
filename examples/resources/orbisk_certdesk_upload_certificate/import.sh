# The enrollment's number; the certificates come from its history. An import sets `acknowledge_change_management`,
# `acknowledge_post_verification_warnings` and `wait_for_deployment` to false and `auto_approve_warnings` to none: the
# next plan takes them from the configuration.
terraform import orbisk_certdesk_upload_certificate.www 10002
