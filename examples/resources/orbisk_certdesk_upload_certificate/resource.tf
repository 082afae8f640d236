# Uploads the signed certificates to the enrollment's pending change and takes it through verification; with
# acknowledge_change_management and wait_for_deployment, until the certificate is deployed. Destroying it only forgets it.
variable "certificate_rsa" {
  type = string
}

variable "trust_chain_rsa" {
  type = string
}

resource "orbisk_certdesk_upload_certificate" "www" {
  enrollment_id                 = 10002
  certificate_rsa_pem           = var.certificate_rsa
  trust_chain_rsa_pem           = var.trust_chain_rsa
  auto_approve_warnings         = ["CERTIFICATE_ADDED_TO_TRUST_CHAIN"]
  acknowledge_change_management = true
  wait_for_deployment           = true
}
