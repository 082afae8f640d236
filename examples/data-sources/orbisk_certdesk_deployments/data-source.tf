data "orbisk_certdesk_deployments" "www" {
  enrollment_id = 10002
}

output "production_expiry" {
  value = data.orbisk_certdesk_deployments.www.expiry_date
}
