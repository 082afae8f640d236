# The warnings that auto_approve_warnings can name, each with its text.
data "orbisk_certdesk_warnings" "known" {}

output "warning_keys" {
  value = keys(data.orbisk_certdesk_warnings.known.warnings)
}
