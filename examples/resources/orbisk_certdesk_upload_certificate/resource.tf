# Uploads the signed certificates to the enrollment's pending change and takes it through verification; with
# acknowledge_change_management and wait_for_deployment, until the certificate is deployed. Destroying it only forgets
# it. The two files here are samples, a certificate of www.example.com and the chain of a sample authority made for
# these examples: put in their place those that your authority signed for the enrollment's signing request.
resource "orbisk_certdesk_upload_certificate" "www" {
  enrollment_id                 = 10002
  certificate_rsa_pem           = file("${path.module}/www.example.com.pem")
  trust_chain_rsa_pem           = file("${path.module}/trust-chain.pem")
  auto_approve_warnings         = ["CERTIFICATE_ADDED_TO_TRUST_CHAIN"]
  acknowledge_change_management = true
  wait_for_deployment           = true
}
