data "orbisk_certdesk_enrollment" "www" {
  enrollment_id = 10003
}

output "dns_challenges" {
  value = data.orbisk_certdesk_enrollment.www.dns_challenges
}
