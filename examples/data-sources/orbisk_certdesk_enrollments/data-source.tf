# The contract goes to the service as written: give it without "ctr_", or it matches nothing.
data "orbisk_certdesk_enrollments" "all" {
  contract_id = "1-ABC"
}

output "common_names" {
  value = [for enrollment in data.orbisk_certdesk_enrollments.all.enrollments : enrollment.common_name]
}
