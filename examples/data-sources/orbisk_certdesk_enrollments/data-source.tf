# The contract goes to the service as written.
data "orbisk_certdesk_enrollments" "all" {
  contract_id = "ctr_1-ABC"
}

output "common_names" {
  value = [for enrollment in data.orbisk_certdesk_enrollments.all.enrollments : enrollment.common_name]
}
