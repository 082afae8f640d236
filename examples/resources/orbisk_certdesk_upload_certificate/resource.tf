# Uploads the signed certificates to the enrollment's pending change and takes it through verification; with
# acknowledge_change_management and wait_for_deployment, until the certificate is deployed. Destroying it only forgets it.
resource "orbisk_certdesk_upload_certificate" "www" {
  enrollment_id                 = 10002
  certificate_rsa_pem           = file("www-rsa.pem")
  trust_chain_rsa_pem           = file("chain-rsa.pem")
  auto_approve_warnings         = ["CERTIFICATE_ADDED_TO_TRUST_CHAIN"]
  acknowledge_change_management = true
  wait_for_deployment           = true
}
