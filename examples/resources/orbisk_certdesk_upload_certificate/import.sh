# The enrollment's number; the certificates come from its history.
terraform import orbisk_certdesk_upload_certificate.www 10002
