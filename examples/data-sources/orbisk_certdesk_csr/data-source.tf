# The ID is "<enrollment>:<change>", with the change 0 when nothing is pending.
data "orbisk_certdesk_csr" "www" {
  enrollment_id = 10002
}

output "csr_rsa" {
  value = data.orbisk_certdesk_csr.www.csr_rsa
}
